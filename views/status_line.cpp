#include "views/status_line.h"

#include <QLabel>

#include "desktop/game_session.h"
#include "ui/classic_widgets.h"

namespace borvantia {

StatusLine::StatusLine(GameSession &session, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    line_ = new QLabel(this);
    line_->setFont(defaultFont());
    line_->setTextFormat(Qt::PlainText);
    line_->setAccessibleName(QStringLiteral("Stato"));
    addWidget(line_, 1);
    setAccessibleName(QStringLiteral("Stato del gioco"));
    connect(&session, &GameSession::told, this, &StatusLine::show);
    connect(&session, &GameSession::status, this, &StatusLine::show);
    connect(&session, &GameSession::gameBegan, this,
            [this] { show(QStringLiteral("Nuova partita: tira giù la leva per lanciare i rulli")); });
}

QString StatusLine::text() const
{
    return line_->text();
}

void StatusLine::show(const QString &line)
{
    // One line: a long result is cut at the window's edge, and the whole is
    // in the tooltip.
    line_->setText(line);
    line_->setToolTip(line);
}

}  // namespace borvantia
