// The "Probabilità e statistiche" entry: the window is made the first time it
// is opened, from its module, and then shown again where it was left.

#include <QCoreApplication>
#include <QLibrary>
#include <QScreen>
#include <QStringList>

#include <dlfcn.h>

#include "app/form1.h"
#include "core/platform.h"

namespace borvantia {

namespace {

using MakeOddsWindow = QWidget *(*)(Form1 &);
constexpr char kMakeOddsWindow[] = "borvantia_make_odds_window";

// The window's maker: in this program already when it was linked in (as the
// tests link it), else from its module beside the program (in the build) or
// in the game's library folder (installed). A loaded module stays loaded.
MakeOddsWindow oddsWindowMaker()
{
    if (void *linked = dlsym(RTLD_DEFAULT, kMakeOddsWindow))
        return reinterpret_cast<MakeOddsWindow>(linked);
    for (const QString &dir : {QCoreApplication::applicationDirPath(), QStringLiteral(BORVANTIA_MODULE_DIR)}) {
        QLibrary module(dir + QStringLiteral("/borvantia_odds"));
        if (const QFunctionPointer make = module.resolve(kMakeOddsWindow))
            return reinterpret_cast<MakeOddsWindow>(make);
    }
    return nullptr;
}

}  // namespace

void Form1::Probabilita_Click()
{
    const bool first = StatsWindow == nullptr;
    if (first) {
        const MakeOddsWindow make = oddsWindowMaker();
        if (!make) {
            platform_.messageBox(QStringLiteral("La finestra \"Probabilità e statistiche\" non si può aprire:\r"
                                                "manca il suo modulo borvantia_odds.so."),
                                 BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        StatsWindow = make(*this);
    }
    if (first && isVisible()) {
        // Beside the board where the screen leaves room, else where the desktop puts it.
        const QRect board = frameGeometry();
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        const QSize size = StatsWindow->frameGeometry().size();
        for (const QPoint place : {QPoint(board.right() + 1, board.top()),
                                   QPoint(board.left() - size.width(), board.top())}) {
            if (area.contains(QRect(place, size))) {
                StatsWindow->move(place);
                break;
            }
        }
    }
    StatsWindow->show();
    StatsWindow->raise();
    StatsWindow->activateWindow();
}

}  // namespace borvantia
