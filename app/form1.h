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
#include "persistence/slot_files.h"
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

class Form1 : public QMainWindow, public GameState {
    Q_OBJECT
public:
    explicit Form1(Platform &platform, QWidget *parent = nullptr);
    ~Form1() override;

    Platform &platform() { return platform_; }

    // ---- Game core -----------------------------------------------------
    void Form_Load();
    void RestartGame();
    void gameOver();
    void NewGame_Click();

    // ---- Slot machine ----------------------------------------------------
    void InitScreen();
    void Sprite(PictureBox *VP, int16_t X, int16_t Y, int16_t NSp);
    void Punta_Click(int Index);
    void Lancio_Change();
    void reelTick();
    void LabHOLD_Click(int Index);

    // ---- Ticker and symbol hunt -----------------------------------------
    void PrintScroll(const QString &ST, int32_t Cl1, int16_t LampTrueFalse);
    void tickerTick();
    // A hunt for `symbol` over `ticks` ticks of `intervalMs`; its first tick draws it.
    void startHunt(int16_t symbol, int16_t ticks, int16_t intervalMs);
    void huntTick();
    void huntSurfaceClicked(int Button, int Shift, float X, float Y);
    // Space or Return on the hunt surface: one click on the symbol that was
    // popped up when the key went down. T reads out what to find, the seconds
    // left and the finds.
    void huntSurfaceKey(int KeyCode);

    // ---- Property and bank -------------------------------------------------
    void InitMenuControll();
    void ManControl_Click();
    void EsciMenuIMM_Click();
    void OptionIMM_Click(int Index);
    void ClasseIMM_Click(int Index);
    void ImmButton_Click(int Index);
    void clockTick();
    void ContoBanca_Click();
    void ButBanca_Click(int Index);

    // ---- Player files ------------------------------------------------------
    void SaveGame_Click();
    void LoadGame_Click();
    void ShowPlayerSlots();
    void TextPlay_Click(int Index);
    void TextPlay_GotFocus(int Index);
    void ButPlay_Click(int Index);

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
    PictureBox *huntSurface = nullptr;
    ClassicLabel *LabCasTime = nullptr;
    ClassicLabel *barsCaption = nullptr;
    ClassicLabel *LabBonus = nullptr;
    std::array<ClassicProgressBar *, 2> ProgressBar{};
    PictureBox *groupNamesBox = nullptr;
    PictureBox *paytableBox = nullptr;
    PictureBox *spriteBuffer = nullptr;
    PictureBox *tickerFrame = nullptr;
    PictureBox *tickerStrip = nullptr;
    QTimer *reelTimer = nullptr;
    QTimer *tickerTimer = nullptr;
    QTimer *huntTimer = nullptr;
    QTimer *businessClock = nullptr;
    ImageList symbolImages;
    AnnouncementQueue *Speech = nullptr;  // what a screen reader is told, one after another

    // Panels
    ClassicFrame *FrameSavePlayer = nullptr;
    ClassicFrame *FrameBanca = nullptr;
    ClassicFrame *FrameMenuIMM = nullptr;
    ClassicFrame *FrameImm = nullptr;

    // Property menu
    std::array<ClassicLabel *, 3> groupCaptions{};
    std::array<ClassicButton *, 12> ClasseIMM{};
    std::array<ClassicLabel *, 12> PrezzoClasse{};
    ClassicButton *EsciMenuIMM = nullptr;
    std::array<QRadioButton *, 3> OptionIMM{};
    ClassicLabel *LabMyMoney = nullptr;

    // Status panel
    TabStrip *SSTabImm = nullptr;
    std::array<ClassicLabel *, 6> workCaptions{};
    std::array<ClassicLabel *, 6> LabMoneyImmobili{};
    std::array<QCheckBox *, 6> CheckEseguito{};
    std::array<ClassicButton *, 2> ImmButton{};

    // Bank panel
    std::array<ClassicLabel *, 2> bankCaptions{};
    ClassicLabel *LabBanca = nullptr;
    ClassicLabel *LabMonBanca = nullptr;
    std::array<ClassicButton *, 4> ButBanca{};

    // Save panel
    std::array<SlotTextBox *, kSlotCount> TextPlay{};
    std::array<ClassicLabel *, kSlotCount> LabPlay{};
    std::array<ClassicButton *, 3> ButPlay{};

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
    int16_t PlayerSlot = 0;
    int LastFocusSlot = 0;      // of TextPlay_GotFocus
    TickerMotion Ticker;        // TickerState, TickerPos, TickerBlink of tickerTick
    float HuntTimeLeft = 0;     // of the running hunt
    Random Rng;
    // The paytable cells boxed in white since its last redraw, by symbol and
    // group size like Payout: a screen reader names them as won.
    std::array<std::array<bool, 6>, 18> PaidCell{};
    // The game since it started or was loaded, for the odds window; the reels
    // held when the lever was last pulled.
    PlayHistory History;
    unsigned HeldAtPull = 0;
    QWidget *StatsWindow = nullptr;  // the odds window, none until first opened

    // The ticker's design interval is 1 ms; a tick is delivered about every 15 ms,
    // which keeps a message of 382 ticks readable for about six seconds.
    static constexpr int kTickerIntervalMs = 15;

private:
    // Window construction (ui/form1_layout.cpp and the panels' own files).
    void buildWindow();
    void buildMenus();
    void buildBoard();
    void buildPropertyMenu();
    void buildStatusPanel();
    void buildBankPanel();
    void buildSavePanel();
    void applyStackingOrder();
    void sizeOuterWindow(int width, int height);

    // Shared steps.
    void showPanel(QWidget *panel);
    void openStatusPanel(int p);
    void settleSpin();
    void flashBonusLabel(int32_t color);
    void advanceHunt();  // one tick of the running hunt
    void endHunt();
    // The money is gone: the timers that can change it stop at once, before
    // anything else runs, and their ticks are let go until the new game.
    void beginGameOver();
    // A click or a key on the hunt's surface, judged; the money before it, for the history.
    void huntClicked(HuntClick judged, int32_t moneyBefore);
    void refreshPropertyButtons();
    void showOwnedColors(int32_t color);
    void showBankBalances();
    QString playerFilePath(int slot) const;
    // The save panel's slot and its three actions (persistence/form1_save.cpp).
    void selectSlot(int Index);
    void stepSlot(int from, int key);  // Up, Down, Home or End in a name box
    void saveToSlot();
    void loadFromSlot();
    void closeSlotPanel();
    void saySlotUnusable(SlotEntry entry, std::int64_t size, const QString &outcome);

    // Every view drawn from the game state (app/form1_redraw.cpp): a new
    // game, a game over and a load call redrawEveryView, so nothing of the
    // game before stays on screen or in what a screen reader is told.
    void redrawEveryView();
    void drawReels();
    void drawHolds();
    void drawBonusBars();
    void drawHuntSurface();
    void drawTicker();
    void drawPropertyButtons();
    void drawStatusPanel();
    void drawSavePanelButtons();
    void closeEveryPanel();
    void forgetResults();

    // What a screen reader is told (ui/form1_accessibility.cpp).
    void nameWidgets();
    void nameReel(int i, bool running);
    void nameHuntSurface(const QString &outcome = QString());
    void nameHolds();
    // What the hunt has left and found, in words.
    QString huntState() const;
    void nameProperties();
    void nameWorkTab();
    QString propertyName(int p) const;
    // A short summary of what just happened, told through the focused control.
    void tellResult(const QString &summary);

    // The keyboard focus through the panels (ui/form1_accessibility.cpp): a
    // panel opened from the menu takes the focus on its first control and
    // gives it back on leaving; a covered panel (or hunt surface) takes none.
    void openPanelFrom(QWidget *panel, QWidget *origin);
    void closePanel(QWidget *panel);  // hides it and gives the focus back
    void updatePanelCover();
    void takeHuntFocus();
    void giveHuntFocusBack();

    Platform &platform_;
    bool settling_ = false;        // a settlement is under way: the lever waits
    bool leverPulledWhileSettling_ = false;  // that pull starts the next spin afterwards
    bool clockTickRunning_ = false;  // a clock tick (and its box) is under way: later ticks are let go
    // Counts the games begun: a handler that let events run sees whether the
    // game it was playing has ended meanwhile, and then stops where it is.
    unsigned gameNumber_ = 0;
    bool gameOver_ = false;          // the money is gone and the new game has not begun
    bool gameOverBoxOpen_ = false;   // "HAI FINITO I TUOI SOLDI!!" is on screen
    bool clockStoppedByGameOver_ = false;

    QHash<QWidget *, QPointer<QWidget>> panelOrigin_;  // where each panel's "Esci" gives the focus back
    QPointer<QWidget> huntOrigin_;  // where the focus was when the hunt started
    bool huntTakesFocus_ = false;   // a hunt has started: its first tick takes the focus
    bool huntRedrawing_ = false;    // the surface is being redrawn: clicks on it count for nothing
    int16_t huntOnScreen_ = 0;      // the popped-up symbol the player sees, which a key is judged against
    // The property menu's mode (0 check, 1 buy, 2 sell) and the colour its
    // owned properties show in it; the mode lasts across games.
    int propertyMode_ = 0;
    int32_t ownedColor_ = colors::Red;
    // The save panel's action buttons offered: the menu entry that opened it
    // hides the other one until "Esci" (or a new game) shows both again.
    bool loadOffered_ = true;
    bool saveOffered_ = true;
    // The controls whose description carries a result just told, with their
    // own description to give back once the focus leaves or the game changes.
    QHash<QWidget *, QString> ownDescriptions_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace borvantia
