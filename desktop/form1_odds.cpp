// The "Probabilità e statistiche" entry: the window is made the first time it
// is opened, from its module, beside the board, and then shown again where it
// was left. The module sees the game through a read-only view and is told
// through its declared interface when the game changed (oddsStateChanged).

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>


#include "desktop/form1.h"
#include "desktop/interrupted_game.h"
#include "session/game_session.h"
#include "desktop/module_file.h"
#include "desktop/odds_placement.h"
#include "session/odds_view.h"
#include "desktop/record_keeper.h"
#include "core/platform.h"

namespace borvantia {

namespace {

// The game as the odds window sees it.
class GameOddsView final : public QObject, public OddsView {
public:
    GameOddsView(GameSession &session, RecordKeeper &record)
        : session_(session), record_(record)
    {
    }
    const GameState &state() const override { return session_.state(); }
    const PlayHistory &history() const override { return session_.history(); }
    bool spinning() const override { return session_.spinning(); }
    bool holdTogglesOpen() const override { return session_.game().holdTogglesOpen(); }
    const Record &record() const override { return record_.record(); }
    bool clearRecord() const override { return record_.askToClear(); }

private:
    GameSession &session_;
    RecordKeeper &record_;
};

}  // namespace

void Form1::setOddsWindowMaker(MakeOddsWindow make, uint64_t replaySpins)
{
    oddsMaker_ = make;
    oddsReplaySpins_ = replaySpins;
}

void Form1::oddsStateChanged()
{
    if (oddsWindow_)
        oddsWindow_->gameChanged();
}

void Form1::oddsChangedLater()
{
    if (oddsChangePending_)
        return;
    oddsChangePending_ = true;
    QTimer::singleShot(0, this, [this] {
        oddsChangePending_ = false;
        oddsStateChanged();
    });
}

void Form1::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The game in play is kept to be taken up again, and ends in the
    // player's record as closed.
    interrupted_->keepAtClose();
    record_->programClosing();
    // The odds window and any other window close with the board, and the game ends.
    if (StatsWindow)
        StatsWindow->close();
    QCoreApplication::quit();
}

void Form1::Probabilita_Click()
{
    const bool first = StatsWindow == nullptr;
    if (first) {
        // The window's maker: the one given, else from its module beside the
        // program (in the build) or in the game's library folder (installed).
        MakeOddsWindow make = oddsMaker_;
        if (!make) {
            const OddsModule module =
                findOddsModule({QCoreApplication::applicationDirPath(), QStringLiteral(BORVANTIA_MODULE_DIR)});
            if (!module.make) {
                session_->messageBox(module.problem, BoxButtons::Ok, BoxIcon::Error);
                return;
            }
            make = module.make;
        }
        auto *view = new GameOddsView(*session_, *record_);
        QWidget *window = make(*view, OddsWindowOptions{oddsReplaySpins_}, this);
        view->setParent(window);  // the view lives as long as the window
        oddsWindow_ = qobject_cast<OddsWindowInterface *>(window);
        if (!oddsWindow_) {  // a window that does not follow the game is not this game's
            delete window;
            session_->messageBox(QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r"
                                                "il suo modulo è di un'altra versione del gioco."),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        StatsWindow = window;
        // Told once for a burst of the session's changes, after the handler
        // that made them.
        for (auto signal : {&GameSession::spinSettled, &GameSession::huntEnded, &GameSession::gameBegan,
                            &GameSession::gameLoaded})
            connect(session_, signal, this, &Form1::oddsChangedLater);
        connect(session_, &GameSession::stateChanged, this, &Form1::oddsChangedLater);
        connect(record_, &RecordKeeper::recordChanged, this, &Form1::oddsChangedLater);
    }
    if (first && isVisible()) {
        // Beside the board, on its screen, never over it where the screen
        // leaves room.
        placeBesideBoard(*this, *StatsWindow, kSmallestOddsWindow);
    }
    StatsWindow->show();
    StatsWindow->raise();
    StatsWindow->activateWindow();
}

}  // namespace borvantia
