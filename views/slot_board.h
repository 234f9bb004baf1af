#pragma once
// The slot board: the five reels with their HOLD labels, the stake, the
// lever, the paytable with the group names beside it, the money, the bonus
// label and the two bonus bars. It owns these widgets and draws the spin and
// its settlement step by step as the game plays them, and everything else
// from the game state; the lever and the holds are the player's commands.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

#include "ui/symbols.h"

class QScrollBar;
class QWidget;

namespace borvantia {

class ClassicButton;
class ClassicFrame;
class ClassicLabel;
class ClassicProgressBar;
class GameSession;
class ViewServices;
class PictureBox;
struct GameState;

class SlotBoard : public QObject {
    Q_OBJECT
public:
    // A stake button held down repeats after this delay, at this interval.
    static constexpr int kStakeRepeatDelayMs = 400;
    static constexpr int kStakeRepeatIntervalMs = 80;

    // The board's widgets are made in `client`, back to front.
    SlotBoard(ViewServices &services, QWidget *client);

    // The paytable drawn as the game computed it, the money, stake and bonus
    // labels, the stake buttons and the HOLD toggles as the game has them.
    void InitScreen();
    // Symbol `NSp` copied onto `VP` with its top left at (X, Y).
    void Sprite(PictureBox *VP, int16_t X, int16_t Y, int16_t NSp);
    void Punta_Click(int Index);
    // The lever moved: the game pulls it to where it stands.
    void Lancio_Change();
    void LabHOLD_Click(int Index);

    // A new game: the bars empty.
    void newGame();
    // The reels, the holds and the bonus bars drawn from the state.
    void draw();
    void nameWidgets();
    // Its widgets stacked back to front, above whatever was raised before.
    void raiseWidgets();

    // ---- The widgets, for the window and the tests ------------------------
    PictureBox *reelPanel() const { return reelPanel_; }
    const std::array<PictureBox *, 5> &reelCells() const { return reelCells_; }
    const std::array<ClassicLabel *, 5> &LabHOLD() const { return LabHOLD_; }
    ClassicFrame *FramePuntata() const { return FramePuntata_; }
    const std::array<ClassicButton *, 2> &Punta() const { return Punta_; }
    const std::array<ClassicLabel *, 2> &LabConti() const { return LabConti_; }
    ClassicLabel *moneyCaption() const { return moneyCaption_; }
    QScrollBar *Lancio() const { return Lancio_; }
    ClassicLabel *barsCaption() const { return barsCaption_; }
    ClassicLabel *LabBonus() const { return LabBonus_; }
    const std::array<ClassicProgressBar *, 2> &ProgressBar() const { return ProgressBar_; }
    PictureBox *groupNamesBox() const { return groupNamesBox_; }
    PictureBox *paytableBox() const { return paytableBox_; }

private:
    // A change of the game drawn: `what` is a set of borvantia::changed flags.
    void follow(unsigned what);
    void nameStakeButtons();
    void showLeverPulled();
    void showGroupPaid(double winBar, bool holdsOffered);
    void showHoldsWithdrawn();
    void flashReels();
    void boxPaidCell(int16_t s, int16_t n);
    void flashBonusLabel(int32_t color);
    void drawReels();
    void drawHolds();
    // The stake buttons and the HOLD toggles enabled as the game has them open.
    void drawControls();
    void drawBonusBars();
    void nameReel(int i, bool running);
    void nameHolds();

    ViewServices &services_;
    GameSession &session_;
    const GameState &state_;
    PictureBox *reelPanel_ = nullptr;
    std::array<PictureBox *, 5> reelCells_{};
    std::array<ClassicLabel *, 5> LabHOLD_{};
    ClassicFrame *FramePuntata_ = nullptr;
    std::array<ClassicButton *, 2> Punta_{};
    std::array<ClassicLabel *, 2> LabConti_{};  // the money, the stake
    ClassicLabel *moneyCaption_ = nullptr;
    QScrollBar *Lancio_ = nullptr;
    ClassicLabel *barsCaption_ = nullptr;
    ClassicLabel *LabBonus_ = nullptr;
    std::array<ClassicProgressBar *, 2> ProgressBar_{};  // losses, wins
    PictureBox *groupNamesBox_ = nullptr;
    PictureBox *paytableBox_ = nullptr;
    PictureBox *spriteBuffer_ = nullptr;  // where a symbol is drawn before it is copied
    ImageList symbolImages_;

    // The paytable cells boxed in white since its last redraw, by symbol and
    // group size like Payout: a screen reader names them as won.
    std::array<std::array<bool, 6>, 18> PaidCell_{};
    std::array<bool, 5> shownHeld_{};  // the holds as the labels show them
};

}  // namespace borvantia
