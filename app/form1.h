#pragma once
// Form1: the game's main window. It holds the one game state (it is the
// GameState) and composes a controller for each part of the game, each owning
// its widgets and drawing them from that state:
//   app/slot_board.*         the reels, holds, stake, lever, paytable, bonus
//   app/hunt_controller.*    the symbol hunt's surface and timer
//   app/ticker_controller.*  the message ticker under the board
//   app/business_panels.*    property menu, status panel and works, bank, business clock
//   app/save_panel.*         the ten save slots
// The controllers reach the game and one another only through GameServices
// (app/game_services.h), which the window lends them. The window itself keeps
// the menus, the game's lifecycle (start-up, new game, game over, a load) and
// the redraw of every view (app/form1_lifecycle.cpp, app/form1_redraw.cpp);
// the keyboard focus through the panels is app/panel_focus.*, what a screen
// reader is told of results app/result_speech.*.

#include <QMainWindow>
#include <QString>

#include <cstdint>

#include "app/game_services.h"
#include "core/game_state.h"
#include "core/random.h"
#include "slot/play_history.h"

class QAction;
class QApplication;
class QMenu;
class QWidget;

namespace borvantia {

class AnnouncementQueue;
class BusinessPanels;
class HuntController;
class PanelFocus;
class PictureBox;
class Platform;
class ResultSpeech;
class SavePanel;
class SlotBoard;
class TickerController;

// Fonts, translations and resources that every window of the game uses.
void installAppDefaults(QApplication &app);

class Form1 : public QMainWindow, public GameState, private GameServices {
    Q_OBJECT
public:
    explicit Form1(Platform &platform, QWidget *parent = nullptr);
    ~Form1() override;

    Platform &platform() override { return platform_; }

    // ---- The window's controllers ------------------------------------------
    SlotBoard &board() const { return *board_; }
    HuntController &hunt() const { return *hunt_; }
    TickerController &ticker() const { return *ticker_; }
    BusinessPanels &business() const { return *business_; }
    SavePanel &savePanel() const { return *savePanel_; }
    AnnouncementQueue &speech() override;  // what a screen reader is told, one after another

    // ---- The game's lifecycle ------------------------------------------------
    void Form_Load();
    void RestartGame();
    // "HAI FINITO I TUOI SOLDI!!", then a new game.
    void gameOver() override;
    void NewGame_Click();

    // ---- About -----------------------------------------------------------
    void About_Click();
    void Probabilita_Click();  // the odds window, made on first use

    QWidget *Client = nullptr;  // the window's client area

    // Menus
    QMenu *fileMenu = nullptr;
    QAction *NewGame = nullptr;
    QAction *LoadGame = nullptr;
    QAction *fileSeparator = nullptr;
    QAction *SaveGame = nullptr;
    QMenu *assetsMenu = nullptr;
    QAction *ManControl = nullptr;
    QAction *ContoBanca = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *About = nullptr;
    QAction *Probabilita = nullptr;

    // ---- Outside the player file ------------------------------------------
    Random Rng;
    // The game since it started or was loaded, for the odds window.
    PlayHistory History;
    QWidget *StatsWindow = nullptr;  // the odds window, none until first opened

private:
    // Window construction (app/form1_layout.cpp).
    void buildWindow();
    void buildMenus();
    void applyStackingOrder();
    void sizeOuterWindow(int width, int height);
    // What a screen reader is told of the board and the panels, and the
    // reading order (app/form1_accessibility.cpp).
    void nameWidgets();

    // What the controllers are lent (app/game_services.h).
    GameState &state() override { return *this; }
    Random &rng() override { return Rng; }
    PlayHistory &history() override { return History; }
    unsigned gameNumber() const override { return gameNumber_; }
    bool gameIsOver() const override { return gameOver_; }
    // The money is gone: the timers that can change it stop at once, before
    // anything else runs, and their ticks are let go until the new game.
    void beginGameOver() override;
    void refreshBoard() override;
    void Sprite(PictureBox *surface, int16_t x, int16_t y, int16_t symbol) override;
    void PrintScroll(const QString &text, int32_t color, int16_t blinking) override;
    void startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs) override;
    void huntCoversPanels() override;
    void gameLoaded() override;
    void tellResult(const QString &summary, const QString &spoken = QString()) override;
    PanelFocus &panels() override { return *panels_; }
    QWidget *focusedControl() const override { return focusWidget(); }

    // Every view drawn from the game state (app/form1_redraw.cpp): a new
    // game, a game over and a load call redrawEveryView, so nothing of the
    // game before stays on screen or in what a screen reader is told.
    void redrawEveryView();
    void closeEveryPanel();

    Platform &platform_;
    SlotBoard *board_ = nullptr;
    HuntController *hunt_ = nullptr;
    TickerController *ticker_ = nullptr;
    BusinessPanels *business_ = nullptr;
    SavePanel *savePanel_ = nullptr;
    PanelFocus *panels_ = nullptr;
    ResultSpeech *results_ = nullptr;
    // Counts the games begun: a handler that let events run sees whether the
    // game it was playing has ended meanwhile, and then stops where it is.
    unsigned gameNumber_ = 0;
    bool gameOver_ = false;          // the money is gone and the new game has not begun
    bool gameOverBoxOpen_ = false;   // "HAI FINITO I TUOI SOLDI!!" is on screen
    bool clockStoppedByGameOver_ = false;
};

}  // namespace borvantia
