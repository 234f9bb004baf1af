#include "ui/tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace borvantia {

TabStrip::TabStrip(QWidget *parent, const QRect &geometry, const QStringList &captions, const QFont &tabFont,
                   int tabsPerRow, int tabHeight)
    : QWidget(parent), captions_(captions), tabFont_(tabFont), perRow_(std::max(1, tabsPerRow)),
      tabHeight_(tabHeight)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < count(); ++i) {
        auto *pageWidget = new QWidget(this);
        pageWidget->setGeometry(pageRect());
        pageWidget->setVisible(i == current_);
        pages_.push_back(pageWidget);
    }
}

int TabStrip::rows() const { return (count() + perRow_ - 1) / perRow_; }

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    pages_[size_t(current_)]->hide();
    current_ = index;
    pages_[size_t(current_)]->show();
    update();
    emit currentChanged(current_);
}

int TabStrip::visualRow(int index) const
{
    // The rows turn round so that the selected tab's row comes to the front
    // (the bottom), the others keeping their order behind it.
    const int n = rows();
    const int front = current_ / perRow_;
    const int row = index / perRow_;
    return n - 1 - ((front - row + n) % n);
}

QRect TabStrip::tabRect(int index) const
{
    const int column = index % perRow_;
    const int tabWidth = width() / perRow_;
    const int left = column * tabWidth;
    // The last tab of a row takes what the division leaves over.
    const int right = column == perRow_ - 1 ? width() : left + tabWidth;
    return QRect(left, visualRow(index) * tabHeight_, right - left, tabHeight_);
}

QRect TabStrip::pageRect() const
{
    const int top = rows() * tabHeight_;
    return QRect(0, top, width(), height() - top);
}

QRect TabStrip::raisedRect(int index) const
{
    // The selected tab stands two pixels taller and wider than its place and
    // reaches one pixel into the page's border, so it joins the page.
    return tabRect(index).adjusted(-2, -2, 2, 1).intersected(rect());
}

int TabStrip::tabAt(const QPoint &pos) const
{
    if (raisedRect(current_).contains(pos))
        return current_;
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void TabStrip::placeOnPage(int index, QWidget *w, const QRect &geometry) const
{
    w->setParent(page(index));
    w->setGeometry(geometry.translated(-pageRect().topLeft()));
}

void TabStrip::drawTab(QPainter &p, int index) const
{
    const bool selected = index == current_;
    QRect r = selected ? raisedRect(index) : tabRect(index);
    // Tabs of the front row that are not selected sit two pixels lower; the
    // rows behind reach down to meet them.
    if (!selected && visualRow(index) == rows() - 1)
        r.setTop(r.top() + 2);
    else if (!selected)
        r.setBottom(r.bottom() + 2);
    const QPalette pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor shadow = pal.color(QPalette::Shadow);

    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p.fillRect(QRect(l + 1, t + 1, r.width() - 2, r.height() - 1), face);
    p.setPen(light);
    p.drawLine(l, b, l, t + 2);           // left edge
    p.drawPoint(l + 1, t + 1);            // rounded corner
    p.drawLine(l + 2, t, rt - 2, t);      // top edge
    p.setPen(shadow);
    p.drawPoint(rt - 1, t + 1);
    p.drawLine(rt, t + 2, rt, b);         // right edge
    p.setPen(dark);
    p.drawLine(rt - 1, t + 2, rt - 1, b);

    p.setFont(tabFont_);
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect textRect = r.adjusted(3, 1, -3, 0);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, captions_.at(index));
    if (selected && hasFocus()) {
        QRect focus = p.fontMetrics().boundingRect(textRect, Qt::AlignCenter, captions_.at(index)).adjusted(-1, 0, 1, 0);
        p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(focus.intersected(textRect));
    }
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    const QRect page = pageRect();
    const int l = page.left(), t = page.top(), rt = page.right(), b = page.bottom();

    // The page: a raised panel whose top edge opens under the selected tab.
    p.fillRect(page, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(l, t, rt, t);
    p.drawLine(l, t, l, b);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(l, b, rt, b);
    p.drawLine(rt, t, rt, b);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(l + 1, b - 1, rt - 1, b - 1);
    p.drawLine(rt - 1, t + 1, rt - 1, b - 1);

    // Back rows first, then the front row, the selected tab last and on top.
    for (int row = 0; row < rows(); ++row)
        for (int i = 0; i < count(); ++i)
            if (i != current_ && visualRow(i) == row)
                drawTab(p, i);
    drawTab(p, current_);
}

void TabStrip::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    const int index = tabAt(e->position().toPoint());
    if (index >= 0)
        setCurrentIndex(index);
}

void TabStrip::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left: setCurrentIndex((current_ + count() - 1) % count()); break;
    case Qt::Key_Right: setCurrentIndex((current_ + 1) % count()); break;
    default: QWidget::keyPressEvent(e); return;
    }
}

}  // namespace borvantia
