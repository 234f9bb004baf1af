// The "Come si gioca" entry of the "?" menu (F1), and the line that points a
// new player to it at the first start.

#include <QScreen>

#include "app/form1.h"
#include "app/game_session.h"
#include "app/game_settings.h"
#include "app/help_window.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"

namespace borvantia {

namespace {
constexpr char kHowToPlayOffered[] = "primoAvvio/comeSiGiocaOfferto";
}  // namespace

void Form1::HowToPlay_Click()
{
    const bool first = HowToPlayWindow == nullptr;
    if (first)
        HowToPlayWindow = new borvantia::HelpWindow(this);
    if (first && isVisible()) {
        // Beside the board where the screen leaves room, so that both are read at once.
        const QRect board = frameGeometry();
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        const QSize size = HowToPlayWindow->frameGeometry().size();
        for (const QPoint place : {QPoint(board.right() + 1, board.top()), QPoint(board.left() - size.width(), board.top())}) {
            if (area.contains(QRect(place, size))) {
                HowToPlayWindow->move(place);
                break;
            }
        }
    }
    HowToPlayWindow->show();
    HowToPlayWindow->raise();
    HowToPlayWindow->activateWindow();
}

void Form1::offerHowToPlayOnce()
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    if (settings->value(QLatin1String(kHowToPlayOffered), false).toBool())
        return;
    settings->setValue(QLatin1String(kHowToPlayOffered), true);
    session_->printScroll(QStringLiteral("BENVENUTO! PREMI F1 PER LEGGERE COME SI GIOCA"), colors::Yellow, kTickerSteady);
    session_->tell(QStringLiteral("Benvenuto! Premi F1 per leggere come si gioca"));
}

}  // namespace borvantia
