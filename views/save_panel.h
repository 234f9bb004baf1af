#pragma once
// The save panel: ten named slots, each a player file beside the game, with
// "Carica", "Salva" and "Esci". The ten name boxes are one stop of the Tab
// chain; Up and Down choose among them, Page Up and Page Down (or Ctrl+Home
// and Ctrl+End) the first and the last, while Home and End edit the name. A
// box shows the name without the spaces the file pads it with; a row shows
// the saved money, or that the slot is empty or damaged. A save over a game
// kept under another name asks first. A load hands the game read from the
// file to the window, which draws every view from it.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

#include "persistence/slot_files.h"

class QWidget;

namespace borvantia {

class ClassicButton;
class ClassicFrame;
class ClassicLabel;
class GameSession;
class ViewServices;
class SlotTextBox;
struct GameState;

class SavePanel : public QObject {
    Q_OBJECT
public:
    enum class SlotAction { Saved, Loaded };
    // What a save or a load says it did: "Partita salvata nello slot 4: ANNA,
    // 288$". `slot` counts from 0, the sentence from 1.
    static QString actionText(SlotAction action, int slot, const QString &name, int32_t money);
    // Said when the panel, open, is chosen again from the other menu entry:
    // "Carica una Partita: Invio carica la partita 4".
    static QString switchText(SlotAction action, int slot);
    // Said when a name box refuses a character: "al massimo 5 lettere".
    static QString nameTooLongText();
    // Said when a name box refuses a control character.
    static QString controlRefusedText();

    // The frame is made hidden in `client`; `clockIntervalMs` is the business
    // clock's interval, which a player file records.
    SavePanel(ViewServices &services, QWidget *client, int clockIntervalMs);

    void SaveGame_Click();  // "Salva Partita": only "Salva" offered
    void LoadGame_Click();  // "Carica Partita": only "Carica" offered
    void ShowPlayerSlots();
    void TextPlay_Click(int Index);
    void TextPlay_GotFocus(int Index);
    void ButPlay_Click(int Index);

    // Both buttons offered again, the panel gone (a new game, a game over).
    void close();
    // The action buttons as offered.
    void draw();
    void nameWidgets();
    // The panel stacked above whatever was raised before.
    void raiseWidgets();

    ClassicFrame *FrameSavePlayer() const { return frame_; }
    const std::array<SlotTextBox *, kSlotCount> &TextPlay() const { return TextPlay_; }
    const std::array<ClassicLabel *, kSlotCount> &LabPlay() const { return LabPlay_; }
    const std::array<ClassicButton *, 3> &ButPlay() const { return ButPlay_; }
    // The slot chosen last, which "Salva" and "Carica" use.
    int16_t PlayerSlot() const { return PlayerSlot_; }

private:
    QString playerFilePath(int slot) const;
    // The panel shown for saving or loading, by the menu entry chosen.
    void offer(SlotAction action);
    void selectSlot(int Index);
    void stepSlot(int from, int key);  // Up, Down, Page Up or Page Down in a name box
    void showRow(int slot, const SlotRead &read);
    void sayNameTooLong(int slot);
    void sayControlRefused(int slot);
    void saveToSlot();
    void loadFromSlot();
    void closeSlotPanel();  // "Esci"
    void saySlotUnusable(SlotEntry entry, std::int64_t size, const QString &outcome);

    ViewServices &services_;
    GameSession &session_;
    const int clockIntervalMs_;
    ClassicFrame *frame_ = nullptr;
    std::array<SlotTextBox *, kSlotCount> TextPlay_{};
    std::array<ClassicLabel *, kSlotCount> LabPlay_{};
    std::array<ClassicButton *, 3> ButPlay_{};

    // Not in the player file; they outlive a game.
    int16_t PlayerSlot_ = 0;
    int LastFocusSlot_ = 0;  // the box highlighted last
    // The action buttons offered: the menu entry that opened the panel hides
    // the other one until "Esci" (or a new game) shows both again.
    bool loadOffered_ = true;
    bool saveOffered_ = true;
    // What Return in a name box does: what the menu entry chosen last offered.
    SlotAction returnAction_ = SlotAction::Saved;
};

}  // namespace borvantia
