// The "Probabilità e statistiche" entry: the window is made the first time it
// is opened, from its module, and then shown again where it was left. The
// module sees the game through a read-only view and is told when the game
// may have changed: after every tick of the game's timers and after every
// key or click the player makes, once the game has handled it.

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <dlfcn.h>

#include "app/form1.h"
#include "app/game_session.h"
#include "app/slot_board.h"
#include "app/hunt_controller.h"
#include "app/business_panels.h"
#include "app/module_file.h"
#include "app/odds_view.h"
#include "core/platform.h"

namespace borvantia {

namespace {

// The game as the odds window sees it, and its change signal: once for a
// burst of the session's changes, after the handler that made them.
class GameOddsView final : public QObject, public OddsView {
    Q_OBJECT
public:
    GameOddsView(GameSession &session, const SlotBoard &board) : QObject(&session), session_(session), board_(board)
    {
        connect(&session, &GameSession::stateChanged, this, &GameOddsView::changedLater);
        connect(&session, &GameSession::spinSettled, this, &GameOddsView::changedLater);
        connect(&session, &GameSession::huntEnded, this, &GameOddsView::changedLater);
        connect(&session, &GameSession::gameBegan, this, &GameOddsView::changedLater);
        connect(&session, &GameSession::gameLoaded, this, &GameOddsView::changedLater);
    }
    const GameState &state() const override { return session_.state(); }
    const PlayHistory &history() const override { return session_.history(); }
    bool spinning() const override { return board_.spinning(); }

signals:
    void changed();

private:
    void changedLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            emit changed();
        });
    }

    GameSession &session_;
    const SlotBoard &board_;
    bool pending_ = false;
};

// The window's maker: in this program already when it was linked in (as the
// tests link it), else from its module beside the program (in the build) or
// in the game's library folder (installed).
OddsModule oddsWindowMaker()
{
    if (void *linked = dlsym(RTLD_DEFAULT, kMakeOddsWindow))
        return {reinterpret_cast<MakeOddsWindow>(linked), {}};
    return findOddsModule({QCoreApplication::applicationDirPath(), QStringLiteral(BORVANTIA_MODULE_DIR)});
}

}  // namespace

void Form1::Probabilita_Click()
{
    const bool first = StatsWindow == nullptr;
    if (first) {
        const OddsModule maker = oddsWindowMaker();
        if (!maker.make) {
            session_->messageBox(maker.problem, BoxButtons::Ok, BoxIcon::Error);
            return;
        }
        auto *view = new GameOddsView(*session_, *board_);
        StatsWindow = maker.make(*view, this);
        view->setParent(StatsWindow);  // the view lives as long as the window
        connect(view, SIGNAL(changed()), StatsWindow, SLOT(refresh()));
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

#include "form1_odds.moc"
