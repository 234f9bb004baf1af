#include "views/status_line.h"

#include <QFontMetrics>

#include "session/game_session.h"
#include "game/game.h"
#include "ui/accessibility.h"
#include "ui/classic_widgets.h"

namespace borvantia {

namespace {

// The widest the clock's part can read: the longest time, the largest fine
// of twelve properties with every work missing and the note on new costs.
constexpr char kWidestClock[] = "Ispezione tra 20:00, multa 888888$ (costi nuovi)";

}  // namespace

ElidedLine::ElidedLine(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Only as wide as the room the status bar gives it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLine::setLine(const QString &line)
{
    line_ = line;
    setToolTip(line);
    // Read whole by a screen reader, also by its "read the status bar".
    access::setName(this, line);
    elide();
}

QSize ElidedLine::sizeHint() const
{
    return QSize(0, QLabel::sizeHint().height());
}

QSize ElidedLine::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLine::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLine::elide()
{
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(line_, Qt::ElideRight, room > 0 ? room : 0);
    if (text() != shown)
        setText(shown);
}

StatusLine::StatusLine(GameSession &session, QWidget *parent) : QStatusBar(parent), session_(session)
{
    setSizeGripEnabled(false);
    setAccessibleName(QStringLiteral("Stato del gioco"));
    line_ = new ElidedLine(this);
    line_->setFont(defaultFont());
    addWidget(line_, 1);

    clock_ = new QLabel(this);
    clock_->setFont(defaultFont());
    clock_->setTextFormat(Qt::PlainText);
    clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as its widest reading, so that the ticking never moves the line
    // beside it; of a fixed size, a new text each second lays nothing out anew.
    clock_->setFixedSize(QFontMetrics(clock_->font()).horizontalAdvance(QString::fromLatin1(kWidestClock)) + 8,
                         clock_->sizeHint().height());
    const QString why = QStringLiteral(
        "Tempo alla prossima ispezione e multa che darebbe adesso: il doppio del costo di ogni lavoro mancante "
        "sugli immobili tuoi. I costi dei lavori si estraggono di nuovo a ogni apertura di Manutenzione e "
        "Controllo, e con loro cambia la multa prevista.");
    clock_->setToolTip(why);
    clock_->setAccessibleDescription(why);
    addPermanentWidget(clock_);

    connect(&session, &GameSession::told, this, &StatusLine::show);
    connect(&session, &GameSession::status, this, &StatusLine::show);
    connect(&session, &GameSession::gameBegan, this,
            [this] { show(QStringLiteral("Nuova partita: tira giù la leva per lanciare i rulli")); });
    // Each second, and at every change of what an inspection would fine.
    connect(&session, &GameSession::stateChanged, this, [this](unsigned what) {
        if (what & (changed::Clock | changed::Works | changed::Properties))
            showClock();
    });
    showClock();
}

QString StatusLine::text() const
{
    return line_->line();
}

QString StatusLine::shownText() const
{
    return line_->text();
}

QString StatusLine::clockText() const
{
    return clock_->text();
}

void StatusLine::show(const QString &line)
{
    line_->setLine(line);
}

void StatusLine::showClock()
{
    const QString clock = QString::fromStdString(session_.game().inspectionClock());
    if (clock_->text() == clock)
        return;
    clock_->setText(clock);
    access::setName(clock_, clock);
}

}  // namespace borvantia
