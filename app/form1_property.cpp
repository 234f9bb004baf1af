// The property menu: the catalogue, and checking, buying and selling properties.

#include <QCheckBox>
#include <QRadioButton>

#include "business/catalogue.h"
#include "core/colors.h"
#include "app/form1.h"
#include "core/platform.h"
#include "ui/accessibility.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {
// The default face, regular: without an explicit weight a child would take the
// bold of the panel's own font.
QFont regularDefaultFont()
{
    QFont f = defaultFont();
    f.setBold(false);
    return f;
}
}  // namespace

// Builds the property panel inside FrameMenuIMM: a caption for each of three columns, then a class
// button and price label for each property, the exit button, the three mode buttons and the money
// label.
void Form1::buildPropertyMenu()
{
    const QFont cs975 = comicFont(9.75);
    const QFont cs9 = comicFont(9);
    const QFont plain = regularDefaultFont();
    groupCaptions[0] = new ClassicLabel(FrameMenuIMM, QRect(24, 16, 41, 17), QString::fromUtf8(kPropertyGroupNames[0]), cs975, false);
    groupCaptions[1] = new ClassicLabel(FrameMenuIMM, QRect(136, 16, 57, 25), QString::fromUtf8(kPropertyGroupNames[1]), cs975, false);
    groupCaptions[2] = new ClassicLabel(FrameMenuIMM, QRect(256, 16, 49, 25), QString::fromUtf8(kPropertyGroupNames[2]), cs975, false);
    const int columnX[3] = {24, 136, 256};
    const int priceX[3] = {80, 192, 312};
    // Property p goes in column p / kClasses and row r = p % kClasses, at y = 40 + 16r; row 2 of
    // any column sits at y 72, with its price label 56 pixels to the right of its button.
    for (int p = 0; p < kProperties; ++p) {
        const int y = 40 + 16 * (p % kClasses);
        // Buttons start disabled and only become clickable through refreshPropertyButtons or
        // showOwnedColors; the caption numbers classes from 1.
        ClasseIMM[p] = new ClassicButton(FrameMenuIMM, QRect(columnX[p / kClasses], y, 49, 17),
                                    QStringLiteral("Classe %1").arg(p % kClasses + 1), plain);
        ClasseIMM[p]->setEnabled(false);
        // p is captured by value, so each button passes its own index to ClasseIMM_Click.
        connect(ClasseIMM[p], &QPushButton::clicked, this, [this, p] { ClasseIMM_Click(p); });
        PrezzoClasse[p] = new ClassicLabel(FrameMenuIMM, QRect(priceX[p / kClasses], y, 49, 17), QString(), plain, false);
    }
    EsciMenuIMM = new ClassicButton(FrameMenuIMM, QRect(8, 112, 41, 17), QStringLiteral("Esci"), cs9);
    connect(EsciMenuIMM, &QPushButton::clicked, this, &Form1::EsciMenuIMM_Click);
    // Index 0, 1 and 2 here are the same values propertyMode_ takes, and ClasseIMM_Click branches
    // on them to check, buy or sell.
    const char *modes[3] = {"Controlla", "Acquista", "Vendi"};
    const QRect modeRects[3] = {QRect(56, 112, 73, 17), QRect(128, 112, 65, 17), QRect(200, 112, 57, 17)};
    for (int i = 0; i < 3; ++i) {
        OptionIMM[i] = new QRadioButton(QString::fromLatin1(modes[i]), FrameMenuIMM);
        OptionIMM[i]->setFont(cs9);
        placeAt(OptionIMM[i], modeRects[i].x(), modeRects[i].y(), modeRects[i].width(), modeRects[i].height());
        connect(OptionIMM[i], &QRadioButton::clicked, this, [this, i] { OptionIMM_Click(i); });
        // The arrow keys move the choice in the group as a click does.
        connect(OptionIMM[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires for the button being unchecked as well, so only the one turning on
            // sets the mode.
            if (on)
                propertyMode_ = i;
        });
    }
    // Checked after the connections exist, so the toggled handler sets propertyMode_ to 0 and the
    // panel opens in check mode.
    OptionIMM[0]->setChecked(true);
    LabMyMoney = new ClassicLabel(FrameMenuIMM, QRect(256, 112, 113, 17), QString(), cs9, true);
}

// Enables each button only when its price is affordable with the current Money, which disables
// owned but unaffordable properties too; callers that need owned ones clickable call
// showOwnedColors afterwards.
void Form1::refreshPropertyButtons()
{
    for (int p = 0; p < kProperties; ++p) {
        ClasseIMM[p]->setEnabled(affordable(PropertyPrice[p], Money));
        PrezzoClasse[p]->setText(QString::number(PropertyPrice[p]));
    }
}

void Form1::InitMenuControll()
{
    // The catalogue is set before the refresh because refreshPropertyButtons reads PropertyPrice.
    initCatalogue(*this, Rng, platform_.secondsSinceMidnight());
    refreshPropertyButtons();
    // Coming after the refresh, this re-enables every owned property whatever its price and marks
    // it red, the check-mode colour.
    showOwnedColors(colors::Red);
    LabMyMoney->setText(moneyText(Money));
    nameProperties();
}

void Form1::ManControl_Click()
{
    InitMenuControll();
    // InitMenuControll runs first so the panel opens with current prices and money.
    openPanelFrom(FrameMenuIMM, focusWidget());
}

void Form1::EsciMenuIMM_Click()
{
    closePanel(FrameMenuIMM);
    // The board is redrawn on leaving because purchases and sales change Money.
    InitScreen();
}

// Only properties where owned is 1 are touched; all other buttons keep the state the last refresh
// left them in.
void Form1::showOwnedColors(int32_t color)
{
    ownedColor_ = color;
    for (int p = 0; p < kProperties; ++p)
        if (owned(p) == 1) {
            ClasseIMM[p]->setEnabled(true);
            ClasseIMM[p]->setBackColor(color);
        }
}

void Form1::OptionIMM_Click(int Index)
{
    // An index outside 0 to 2 changes neither the mode nor the colours.
    if (Index >= 0 && Index < 3)
        propertyMode_ = Index;
    switch (Index) {
    case 0: showOwnedColors(colors::Red); break;
    case 1: refreshPropertyButtons(); break;  // colours stay as they are
    case 2: showOwnedColors(colors::Green); break;
    default: break;
    }
}

void Form1::ClasseIMM_Click(int Index)
{
    // Ownership comes from the property state, the mode from the menu's own variable.
    const bool coloured = owned(Index) != 0;

    if (propertyMode_ == 0) {
        if (!coloured)
            return;
        // The flat index splits into a column as SelKind and a row as SelClass, the same split the
        // layout uses.
        SelKind = static_cast<int16_t>(Index / kClasses);
        SelClass = static_cast<int16_t>(Index % kClasses);
        openStatusPanel(Index);
        return;
    }

    if (propertyMode_ == 1) {
        // The game number is taken before the modal question, during which the game can end and
        // restart.
        const unsigned game = gameNumber_;
        if (platform_.messageBox(QStringLiteral("Sei Sicuro di Voler Acquistare Questo Immobile?"), BoxButtons::YesNo,
                                 BoxIcon::Warning,
                                 QStringLiteral("Sei Sicuro di Voler Acquistare ") + propertyName(Index)
                                     + QStringLiteral(" per ") + moneyText(PropertyPrice[Index])
                                     + QStringLiteral("?"))
            != BoxAnswer::Yes)
            return;
        // A game lost while the question was open buys nothing in the next one.
        if (gameNumber_ != game)
            return;
        SelKind = static_cast<int16_t>(Index / kClasses);
        SelClass = static_cast<int16_t>(Index % kClasses);
        // A property already owned gives an error and costs nothing.
        if (owned(Index) == 1) {
            platform_.messageBox(QStringLiteral("Immobile gia' Acquistato"), BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        // Money may have dropped since the buttons were enabled.
        if (purchaseEndsGame(Money, PropertyPrice[Index])) {
            gameOver();
            return;
        }
        buyProperty(*this, Index);
        LabMyMoney->setText(moneyText(Money));
        ClasseIMM[Index]->setEnabled(true);
        ClasseIMM[Index]->setBackColor(colors::Red);
        refreshPropertyButtons();
        nameProperties();
        platform_.messageBox(QStringLiteral("Immobile Acquistato"), BoxButtons::Ok, BoxIcon::Information);
        // Spoken only after the confirmation box is closed, with the money left after the
        // purchase.
        tellResult(QStringLiteral("Acquistato ") + propertyName(Index) + QStringLiteral(" per ")
                   + moneyText(PropertyPrice[Index]) + QStringLiteral(", denaro ") + moneyText(Money));
        return;
    }

    if (propertyMode_ == 2) {
        if (!coloured)
            return;
        // The same valuation goes into both the shown question and the spoken one.
        const int32_t valuation = saleValuation(*this, Index);
        const QString question = QStringLiteral("Questo Immobile viene valutato dalla Banca ") + moneyText(valuation)
                                 + QStringLiteral("   \rVuoi Vendere? ");
        const QString spoken = propertyName(Index) + QStringLiteral(" viene valutato dalla Banca ")
                               + moneyText(valuation) + QStringLiteral(". Vuoi Vendere?");
        if (platform_.messageBox(question, BoxButtons::YesNo, BoxIcon::None, spoken) != BoxAnswer::Yes)
            return;
        // Proceeds the account cannot hold would be lost: the property stays
        // the player's, and the player is told why.
        if (!creditSale(*this, Index)) {
            platform_.messageBox(QStringLiteral("Il Conto in Banca non puo' ricevere altri Soldi:\r"
                                                "L'Immobile non e' stato Venduto"),
                                 BoxButtons::Ok, BoxIcon::Warning);
            return;
        }
        platform_.messageBox(QStringLiteral("Immobile Venduto, L'Importo e' stato Accreditato alla Banca"),
                             BoxButtons::Ok, BoxIcon::None);
        // Ownership is released only once the credit has succeeded.
        releaseProperty(*this, Index);
        for (QCheckBox *check : CheckEseguito)
            check->setChecked(false);
        // NormalBackColor is the hold labels' design colour captured at start-up, so the sold
        // button returns to the unowned face.
        ClasseIMM[Index]->setBackColor(NormalBackColor);
        nameProperties();
        tellResult(QStringLiteral("Venduto ") + propertyName(Index) + QStringLiteral(", accreditati ")
                   + moneyText(valuation) + QStringLiteral(" in banca, conto ") + moneyText(BankBalance));
    }
}

}  // namespace borvantia
