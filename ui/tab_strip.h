#pragma once
// A tabbed panel whose tabs stand in several rows, as the classic tabbed dialog
// draws them: the row of the selected tab moves to the front, next to the page,
// and the selected tab is raised and joined to its page. Qt's own tab bar has a
// single row, which the status panel's six tabs do not fit.

#include <QStringList>
#include <QWidget>

#include <vector>

namespace borvantia {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    // geometry is the whole panel, tabs included, in the parent's coordinates.
    TabStrip(QWidget *parent, const QRect &geometry, const QStringList &captions, const QFont &tabFont,
             int tabsPerRow = 3, int tabHeight = 20);

    int count() const { return int(captions_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QString tabText(int index) const { return captions_.at(index); }

    // The page of tab index; widgets on it are shown only while that tab is selected.
    QWidget *page(int index) const { return pages_.at(size_t(index)); }
    // Where tab index stands now, and the page area, in the strip's coordinates.
    QRect tabRect(int index) const;
    QRect pageRect() const;
    // The row of tab index counted from the top (the last row is the front one).
    int visualRow(int index) const;
    // Index of the tab at pos, or -1.
    int tabAt(const QPoint &pos) const;

    // Puts w on the page of tab index at geometry, given as the classic panel
    // gives it: relative to the whole strip, tabs included.
    void placeOnPage(int index, QWidget *w, const QRect &geometry) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int rows() const;
    QRect raisedRect(int index) const;
    void drawTab(class QPainter &p, int index) const;

    QStringList captions_;
    std::vector<QWidget *> pages_;
    QFont tabFont_;
    int perRow_;
    int tabHeight_;
    int current_ = 0;
};

}  // namespace borvantia
