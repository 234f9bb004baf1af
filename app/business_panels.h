#pragma once
// The business panels over the right of the board: the property menu, the
// status panel of one property with its maintenance works, the bank account,
// and what the business clock brings: permit expiries and inspections. They
// own their widgets; ownership, works and prices come from the game state.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

#include "core/colors.h"
#include "core/game_state.h"

class QCheckBox;
class QRadioButton;
class QWidget;

namespace borvantia {

class ClassicButton;
class ClassicFrame;
class ClassicLabel;
class GameSession;
class ViewServices;
class TabStrip;

class BusinessPanels : public QObject {
    Q_OBJECT
public:
    // The three frames are made in `client` (bank, menu, status, in that
    // order), hidden; their controls when a panel is first opened.
    BusinessPanels(ViewServices &services, QWidget *client);
    // The panels' controls made and drawn from the state, if not yet.
    void build();

    // ---- Menu entries and the controls' handlers --------------------------
    void ManControl_Click();   // "Manutenzione e Controllo"
    void ContoBanca_Click();   // "Conto in Banca"
    void EsciMenuIMM_Click();
    void OptionIMM_Click(int Index);
    void ClasseIMM_Click(int Index);
    void ImmButton_Click(int Index);
    void ButBanca_Click(int Index);

    // A new game's catalogue: prices and work costs drawn anew, the menu shown
    // with them.
    void InitMenuControll();
    // The menu, the status panel and the bank drawn from the state.
    void draw();
    // The three panels go; the one holding the focus gives it back.
    void closePanels();
    // A hunt starting over them: the three panels just go.
    void hidePanels();
    // The property named as the player reads it: "Uffici Classe 2".
    QString propertyName(int p) const;
    // The panels' place in the focus order.
    void nameWidgets();
    // The three panels stacked above whatever was raised before: the status
    // panel, the property menu, the bank in front.
    void raiseWidgets();

    // ---- The widgets, for the tests (made first if need be) ---------------
    ClassicFrame *FrameMenuIMM() { build(); return frameMenu_; }
    ClassicFrame *FrameImm() { build(); return frameStatus_; }
    ClassicFrame *FrameBanca() { build(); return frameBank_; }
    const std::array<ClassicLabel *, 3> &groupCaptions() { build(); return groupCaptions_; }
    const std::array<ClassicButton *, 12> &ClasseIMM() { build(); return ClasseIMM_; }
    const std::array<ClassicLabel *, 12> &PrezzoClasse() { build(); return PrezzoClasse_; }
    ClassicButton *EsciMenuIMM() { build(); return EsciMenuIMM_; }
    const std::array<QRadioButton *, 3> &OptionIMM() { build(); return OptionIMM_; }
    ClassicLabel *LabMyMoney() { build(); return LabMyMoney_; }
    TabStrip *SSTabImm() { build(); return SSTabImm_; }
    const std::array<ClassicLabel *, 6> &workCaptions() { build(); return workCaptions_; }
    const std::array<ClassicLabel *, 6> &LabMoneyImmobili() { build(); return LabMoneyImmobili_; }
    const std::array<QCheckBox *, 6> &CheckEseguito() { build(); return CheckEseguito_; }
    const std::array<ClassicButton *, 2> &ImmButton() { build(); return ImmButton_; }
    const std::array<ClassicLabel *, 2> &bankCaptions() { build(); return bankCaptions_; }
    ClassicLabel *LabBanca() { build(); return LabBanca_; }
    ClassicLabel *LabMonBanca() { build(); return LabMonBanca_; }
    const std::array<ClassicButton *, 4> &ButBanca() { build(); return ButBanca_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A change of the game drawn: `what` is a set of borvantia::changed flags.
    void follow(unsigned what);
    // The catalogue as the game drew it: prices, buttons, the money.
    void showCatalogue();
    void buildBankPanel();
    void buildPropertyMenu();
    void buildStatusPanel();
    void refreshPropertyButtons();
    void showOwnedColors(int32_t color);
    void openStatusPanel(int p);
    void showBankBalances();
    void drawPropertyButtons();
    void drawStatusPanel();
    // Escape, captions and names for a screen reader.
    void nameControls();
    void nameProperties();
    void nameWorkTab();

    ViewServices &services_;
    GameSession &session_;
    GameState &state_;
    bool built_ = false;  // the controls made (build())
    ClassicFrame *frameBank_ = nullptr;
    ClassicFrame *frameMenu_ = nullptr;
    ClassicFrame *frameStatus_ = nullptr;

    // Property menu
    std::array<ClassicLabel *, 3> groupCaptions_{};
    std::array<ClassicButton *, 12> ClasseIMM_{};
    std::array<ClassicLabel *, 12> PrezzoClasse_{};
    ClassicButton *EsciMenuIMM_ = nullptr;
    std::array<QRadioButton *, 3> OptionIMM_{};
    ClassicLabel *LabMyMoney_ = nullptr;
    // Why each property cannot be bought, as its tooltip says it (empty: it can).
    std::array<QString, 12> refusals_{};

    // Status panel
    TabStrip *SSTabImm_ = nullptr;
    std::array<ClassicLabel *, 6> workCaptions_{};
    std::array<ClassicLabel *, 6> LabMoneyImmobili_{};
    std::array<QCheckBox *, 6> CheckEseguito_{};
    std::array<ClassicButton *, 2> ImmButton_{};

    // Bank panel
    std::array<ClassicLabel *, 2> bankCaptions_{};
    ClassicLabel *LabBanca_ = nullptr;
    ClassicLabel *LabMonBanca_ = nullptr;
    std::array<ClassicButton *, 4> ButBanca_{};

    // The property menu's mode (0 check, 1 buy, 2 sell) and the colour its
    // owned properties show in it; the mode lasts across games.
    int propertyMode_ = 0;
    int32_t ownedColor_ = colors::Red;
};

}  // namespace borvantia
