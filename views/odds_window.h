#pragma once
// "Probabilità e statistiche": the machine's exact odds for the stake and level
// in play, hold advice while holds are offered, the player's own game beside
// the odds, and the record of every game ("Tutte le partite"), in a window of
// its own beside the board. It is made the first time it is opened and kept
// when closed, so that it opens again where it was left; while shown it
// follows the game.
//
// It lives in a module of its own (borvantia_odds), with the charts library
// it needs, which the program loads the first time the window is opened, so
// that start-up loads neither.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

#include "session/odds_view.h"
#include "odds/odds.h"
#include "odds/odds_request.h"
#include "odds/timeline.h"

class QBarSet;
class QProgressBar;
class QPushButton;
class QChartView;
class QLabel;
class QLineSeries;
class QTabWidget;
class QTableWidget;
class QThread;
class QValueAxis;
class QBarCategoryAxis;
class QStackedWidget;

namespace borvantia {

class OddsWindow : public QWidget, public OddsWindowInterface {
    Q_OBJECT
    Q_INTERFACES(borvantia::OddsWindowInterface)
public:
    // options.replaySpins: the spins of each player in the replay of the
    // game's timeline (the odds sheet's own when 0).
    OddsWindow(const OddsView &game, const OddsWindowOptions &options, QWidget *parent);
    ~OddsWindow() override;

    // The game changed: refresh().
    void gameChanged() override;

public slots:
    // Reads the game again and redraws what changed (nothing while hidden).
    void refresh();

public:

    QTabWidget *Tabs = nullptr;
    // "La macchina"
    QLabel *LabMachine = nullptr;
    QTableWidget *TabReturn = nullptr;
    QTableWidget *TabKinds = nullptr;
    QTableWidget *TabHunt = nullptr;
    QLabel *LabLongRun = nullptr;
    QTableWidget *TabLongRun = nullptr;
    QLabel *LabReplay = nullptr;
    QLabel *LabReplayHow = nullptr;
    QTableWidget *TabReplay = nullptr;
    QProgressBar *ReplayProgress = nullptr;  // shown while the replay works
    // "Consiglio HOLD"
    QStackedWidget *HoldPages = nullptr;
    QLabel *LabHoldWhen = nullptr;
    QLabel *LabHoldReels = nullptr;
    QTableWidget *TabHold = nullptr;
    QLabel *LabHoldBest = nullptr;
    // "La tua partita"
    QTableWidget *TabGame = nullptr;
    QChartView *ChartMoney = nullptr;
    QLineSeries *MoneySeries = nullptr;
    QTableWidget *TabMoney = nullptr;
    QChartView *ChartKinds = nullptr;
    QBarSet *SeenSet = nullptr;
    QBarSet *ExpectedSet = nullptr;
    QTableWidget *TabKindsSeen = nullptr;
    // "Tutte le partite"
    QLabel *LabRecordSince = nullptr;
    QTableWidget *TabRecord = nullptr;
    QTableWidget *TabLuck = nullptr;
    QTableWidget *TabBestGames = nullptr;
    QPushButton *ButClearRecord = nullptr;  // "Azzera il registro"

    static constexpr int kHoldChoicesShown = 8;

    // True while a replay works on threads of its own.
    bool replayRunning() const { return replayThread_ != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;
    // Closed, the window stops its replay at once: it starts again when the
    // window is shown again.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildMachinePage();
    QWidget *buildHoldPage();
    QWidget *buildGamePage();
    QWidget *buildRecordPage();
    void showMachine();
    void showHold();
    void showGame();
    void showRecord();
    void clearRecord();
    void showReplay();
    void startReplay(int stake);
    void stopReplay();
    void showReplayProgress(int percent);

    const OddsView &game_;
    const uint64_t replaySpins_;  // of each player in the replay of the game's timeline
    std::unique_ptr<OddsSheet> sheet_;
    WholeGame whole_;  // at the stake in play
    QValueAxis *moneyX_ = nullptr;
    QValueAxis *moneyY_ = nullptr;
    QValueAxis *kindsY_ = nullptr;
    // What was last shown, to redraw only what changed.
    QString machineKey_;
    QString holdKey_;
    QString gameKey_;
    QString replayKey_;
    QString recordKey_;
    // The replay for the player who pulls again at once: about a second of
    // work, done beside the game on every core so that neither the board nor
    // this window stops; one at a time, the last one kept with its stake.
    struct ReplayRun;
    QThread *replayThread_ = nullptr;
    std::shared_ptr<ReplayRun> replayRun_;  // its progress, and the word that stops it
    int runningStake_ = 0;
    std::unique_ptr<PullAtOnce> replay_;
    int replayStake_ = 0;
};

}  // namespace borvantia
