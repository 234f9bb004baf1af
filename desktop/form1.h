#pragma once
// Form1: the game's main window. It composes: it holds the menus, places each
// view of the game and lends them the game session (session/game_session.h),
// which owns the game and announces its every change. The views follow the
// session's signals and draw themselves from the state:
//   views/slot_board.*         the reels, holds, stake, lever, paytable, bonus
//   views/hunt_controller.*    the symbol hunt's surface and timer
//   views/ticker_controller.*  the message ticker under the board
//   views/business_panels.*    property menu, status panel and works, bank, business clock
//   views/save_panel.*         the ten save slots
//   views/status_line.*        the line under the ticker that says what happened
// The keyboard focus through the panels is views/panel_focus.*, what a screen
// reader is told of results views/result_speech.*.

#include <QMainWindow>
#include <QString>

#include <cstdint>

#include "session/odds_view.h"
#include "views/view_services.h"

class QAction;
class QApplication;
class QCloseEvent;
class QMenu;
class QWidget;

namespace borvantia {

class AnnouncementQueue;
class BusinessPanels;
class GameSession;
struct GameState;
class HuntController;
class InterruptedGame;
class PanelFocus;
class Platform;
class RecordKeeper;
class ResultSpeech;
class SavePanel;
class SlotBoard;
class StatusLine;
class TickerController;

// Fonts, translations and resources that every window of the game uses.
void installAppDefaults(QApplication &app);

class Form1 : public QMainWindow, private ViewServices {
    Q_OBJECT
public:
    explicit Form1(Platform &platform, QWidget *parent = nullptr);
    ~Form1() override;

    // ---- The game and the views, for the tests ----------------------------
    GameSession &session() override { return *session_; }
    GameState &state();
    SlotBoard &board() const { return *board_; }
    HuntController &hunt() const { return *hunt_; }
    TickerController &ticker() const { return *ticker_; }
    BusinessPanels &business() const { return *business_; }
    SavePanel &savePanel() const { return *savePanel_; }
    StatusLine &statusLine() const { return *statusLine_; }
    // The player's record of every game (desktop/record_keeper.h).
    RecordKeeper &recordKeeper() const { return *record_; }
    // The game in play kept when the board closes, offered back (desktop/interrupted_game.h).
    InterruptedGame &interruptedGame() const { return *interrupted_; }
    // The menu bar's entries.
    struct Menus {
        QMenu *fileMenu = nullptr;
        QAction *NewGame = nullptr;
        QAction *LoadGame = nullptr;
        QAction *ResumeGame = nullptr;  // "Riprendi la partita interrotta", while one is kept
        QAction *fileSeparator = nullptr;
        QAction *SaveGame = nullptr;
        QAction *Quit = nullptr;  // "Esci"
        QMenu *assetsMenu = nullptr;
        QAction *ManControl = nullptr;
        QAction *ContoBanca = nullptr;
        QMenu *helpMenu = nullptr;
        QAction *About = nullptr;
        QAction *Probabilita = nullptr;
        QAction *HowToPlay = nullptr;  // "Come si gioca"
        QAction *SlowHunt = nullptr;   // "Caccia lenta", checkable
    };
    const Menus &menus() const { return menus_; }
    QWidget *client() const { return Client; }
    // The odds window, none until first opened.
    QWidget *oddsWindow() const { return StatsWindow; }
    AnnouncementQueue &speech() override;  // what a screen reader is told, one after another

    // ---- The menu commands -------------------------------------------------
    void Form_Load();
    void RestartGame();
    void NewGame_Click();
    void About_Click();
    void Probabilita_Click();  // the odds window, made on first use
    // "Come si gioca" (F1): the rules in a window of their own, made on first
    // use (desktop/form1_help.cpp).
    void HowToPlay_Click();
    // At the first start ever, a line on the ticker and to a screen reader
    // says where the rules are; remembered in the game's settings.
    void offerHowToPlayOnce();
    // Where the odds window comes from: its module (beside the program, or in
    // the game's library folder) unless a program that has the window linked
    // in gives its maker here, before the window is first opened; with the
    // spins of the window's replay (the odds sheet's own when 0).
    void setOddsWindowMaker(MakeOddsWindow make, uint64_t replaySpins = 0);

    // "Come si gioca", none until first opened.
    QWidget *helpWindow() const { return HowToPlayWindow; }

private:
    // Window construction (desktop/form1_layout.cpp).
    void buildWindow();
    void buildMenus();
    void applyStackingOrder();
    void sizeOuterWindow(int width, int height);
    // What a screen reader is told of the board and the panels, and the
    // reading order (desktop/form1_accessibility.cpp).
    void nameWidgets();
    // Every panel goes and every result told of the game before is let go,
    // the focus put back where it can be (desktop/form1_redraw.cpp).
    void gameChanged();
    void closeEveryPanel();

    // What the views are lent (views/view_services.h).
    PanelFocus &panels() override { return *panels_; }
    QWidget *focusedControl() const override { return focusWidget(); }

    // The game's state changed: the odds window, when it is open, reads it
    // again (desktop/form1_odds.cpp).
    void oddsStateChanged();
    void oddsChangedLater();  // once for a burst of changes
    // Closing the board ends the game, whatever other window is open.
    void closeEvent(QCloseEvent *event) override;

    Platform &platform_;
    GameSession *session_ = nullptr;
    QWidget *Client = nullptr;  // the window's client area

    Menus menus_;

    SlotBoard *board_ = nullptr;
    HuntController *hunt_ = nullptr;
    TickerController *ticker_ = nullptr;
    BusinessPanels *business_ = nullptr;
    SavePanel *savePanel_ = nullptr;
    StatusLine *statusLine_ = nullptr;
    PanelFocus *panels_ = nullptr;
    ResultSpeech *results_ = nullptr;
    RecordKeeper *record_ = nullptr;
    InterruptedGame *interrupted_ = nullptr;
    QWidget *StatsWindow = nullptr;  // the odds window, none until first opened
    QWidget *HowToPlayWindow = nullptr;  // "Come si gioca", none until first opened
    // The odds window: its maker when given, its options, and the window as the game drives it.
    MakeOddsWindow oddsMaker_ = nullptr;
    uint64_t oddsReplaySpins_ = 0;
    OddsWindowInterface *oddsWindow_ = nullptr;
    bool oddsChangePending_ = false;
};

}  // namespace borvantia
