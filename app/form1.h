#pragma once
// Form1: the game's one working window. It owns every game variable (it is the
// GameState), the board's widgets under their game names, and the handlers.
// Its member functions live beside the rules of their subsystem:
//   core/form1_*.cpp        start-up, new game, game over
//   ui/form1_layout.cpp     the window, menus and board widgets
//   slot/form1_*.cpp        paytable refresh, lever and reels, settlement
//   bonus/form1_*.cpp       message ticker, symbol hunt
//   business/form1_*.cpp    property menu, works, business clock, bank
//   persistence/form1_*.cpp player files and save panel
//   about/form1_about.cpp   the About entry

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>

#include "bonus/ticker_motion.h"
#include "core/colors.h"
#include "core/game_state.h"
#include "core/random.h"
#include "app/game_services.h"
#include "slot/play_history.h"
#include "ui/symbols.h"

class QAction;
class QApplication;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollBar;
class QTimer;
class QWidget;

namespace borvantia {

enum class HuntClick;
class Platform;
class PictureBox;
class ClassicButton;
class ClassicFrame;
class ClassicLabel;
class ClassicProgressBar;
class AnnouncementQueue;
class TabStrip;
class SlotTextBox;

// Fonts, translations and resources that every window of the game uses.
void installAppDefaults(QApplication &app);

class BusinessPanels;
class HuntController;
class PanelFocus;
class ResultSpeech;
class SavePanel;
class TickerController;

class Form1 : public QMainWindow, public GameState, private GameServices {
    Q_OBJECT
public:
    explicit Form1(Platform &platform, QWidget *parent = nullptr);
    ~Form1() override;

    Platform &platform() override { return platform_; }

    // ---- The window's controllers ------------------------------------------
    TickerController &ticker() const { return *ticker_; }
    BusinessPanels &business() const { return *business_; }
    SavePanel &savePanel() const { return *savePanel_; }
    HuntController &hunt() const { return *hunt_; }
    AnnouncementQueue &speech() override;  // what a screen reader is told, one after another

    // ---- Game core -----------------------------------------------------
    void Form_Load();
    void RestartGame();
    void gameOver() override;
    void NewGame_Click();

    // ---- Slot machine ----------------------------------------------------
    void InitScreen();
    void Sprite(PictureBox *VP, int16_t X, int16_t Y, int16_t NSp) override;
    void Punta_Click(int Index);
    void Lancio_Change();
    void reelTick();
    void LabHOLD_Click(int Index);

    // ---- About -----------------------------------------------------------
    void About_Click();
    void Probabilita_Click();  // the odds window, made on first use

    // ---- Widgets (game names) -------------------------------------------
    QWidget *Client = nullptr;  // the window's client area
    PictureBox *reelPanel = nullptr;
    std::array<PictureBox *, 5> reelCells{};
    std::array<ClassicLabel *, 5> LabHOLD{};
    ClassicFrame *FramePuntata = nullptr;
    std::array<ClassicButton *, 2> Punta{};
    std::array<ClassicLabel *, 2> LabConti{};
    ClassicLabel *moneyCaption = nullptr;
    QScrollBar *Lancio = nullptr;
    ClassicLabel *barsCaption = nullptr;
    ClassicLabel *LabBonus = nullptr;
    std::array<ClassicProgressBar *, 2> ProgressBar{};
    PictureBox *groupNamesBox = nullptr;
    PictureBox *paytableBox = nullptr;
    PictureBox *spriteBuffer = nullptr;
    QTimer *reelTimer = nullptr;
    ImageList symbolImages;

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

    // ---- Variables outside the player file --------------------------------
    Random Rng;
    // The paytable cells boxed in white since its last redraw, by symbol and
    // group size like Payout: a screen reader names them as won.
    std::array<std::array<bool, 6>, 18> PaidCell{};
    // The game since it started or was loaded, for the odds window; the reels
    // held when the lever was last pulled.
    PlayHistory History;
    unsigned HeldAtPull = 0;
    QWidget *StatsWindow = nullptr;  // the odds window, none until first opened

private:
    // Window construction (ui/form1_layout.cpp and the panels' own files).
    void buildWindow();
    void buildMenus();
    void buildBoard();
    void applyStackingOrder();
    void sizeOuterWindow(int width, int height);

    // Shared steps.
    void settleSpin();
    void flashBonusLabel(int32_t color);
    // The money is gone: the timers that can change it stop at once, before
    // anything else runs, and their ticks are let go until the new game.
    void beginGameOver() override;

    // What the controllers are lent (app/game_services.h).
    GameState &state() override { return *this; }
    Random &rng() override { return Rng; }
    PlayHistory &history() override { return History; }
    unsigned gameNumber() const override { return gameNumber_; }
    bool gameIsOver() const override { return gameOver_; }
    void refreshBoard() override { InitScreen(); }
    void PrintScroll(const QString &text, int32_t color, int16_t blinking) override;
    void gameLoaded() override;
    PanelFocus &panels() override { return *panels_; }
    QWidget *focusedControl() const override { return focusWidget(); }

    // Every view drawn from the game state (app/form1_redraw.cpp): a new
    // game, a game over and a load call redrawEveryView, so nothing of the
    // game before stays on screen or in what a screen reader is told.
    void redrawEveryView();
    void drawReels();
    void drawHolds();
    void drawBonusBars();
    void closeEveryPanel();

    // What a screen reader is told (ui/form1_accessibility.cpp).
    void nameWidgets();
    void nameReel(int i, bool running);
    void nameHolds();
    // A short summary of what just happened, told through the focused control.
    void tellResult(const QString &summary) override;


    Platform &platform_;
    TickerController *ticker_ = nullptr;
    HuntController *hunt_ = nullptr;
    BusinessPanels *business_ = nullptr;
    SavePanel *savePanel_ = nullptr;
    PanelFocus *panels_ = nullptr;
    ResultSpeech *results_ = nullptr;
    bool settling_ = false;        // a settlement is under way: the lever waits
    bool leverPulledWhileSettling_ = false;  // that pull starts the next spin afterwards
    // Counts the games begun: a handler that let events run sees whether the
    // game it was playing has ended meanwhile, and then stops where it is.
    unsigned gameNumber_ = 0;
    bool gameOver_ = false;          // the money is gone and the new game has not begun
    bool gameOverBoxOpen_ = false;   // "HAI FINITO I TUOI SOLDI!!" is on screen
    bool clockStoppedByGameOver_ = false;

};

}  // namespace borvantia
