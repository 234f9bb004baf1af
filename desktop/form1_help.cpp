// The "Come si gioca" entry of the "?" menu (F1), and the line that points a
// new player to it at the first start.

#include <QEvent>

#include "desktop/form1.h"
#include "session/game_session.h"
#include "session/game_settings.h"
#include "views/help_window.h"
#include "desktop/odds_placement.h"
#include "bonus/ticker_motion.h"
#include "core/colors.h"

namespace borvantia {

namespace {

constexpr char kHowToPlayOffered[] = "primoAvvio/comeSiGiocaOfferto";

// While the player is in "Come si gioca" the hunt's time stands still: it
// runs on once the board is the active window again, or the rules close.
class ReadingRules final : public QObject {
public:
    ReadingRules(QWidget *help, GameSession &session) : QObject(help), session_(session)
    {
        help->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate: setReading(true); break;
        case QEvent::WindowDeactivate:
        case QEvent::Hide: setReading(false); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void setReading(bool reading)
    {
        if (reading == reading_)
            return;
        reading_ = reading;
        session_.holdHunt(reading);
    }

    GameSession &session_;
    bool reading_ = false;
};

// Small enough to stand beside the board on a small screen, its text still read.
constexpr QSize kSmallestHelpWindow(320, 240);

}  // namespace

void Form1::HowToPlay_Click()
{
    const bool first = HowToPlayWindow == nullptr;
    if (first) {
        HowToPlayWindow = new borvantia::HelpWindow(this);
        new ReadingRules(HowToPlayWindow, *session_);
    }
    if (first && isVisible()) {
        // Beside the board, on its screen, so that both are read at once.
        placeBesideBoard(*this, *HowToPlayWindow, kSmallestHelpWindow);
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
