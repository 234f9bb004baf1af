#pragma once
// The keyboard focus through the panels shown over the right of the board: a
// panel opened from the menu takes the focus on its first control and gives
// it back on leaving; a covered panel (or the hunt surface beneath them all)
// takes none. Every panel is shown at the same place, (256, 0).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace borvantia {

class PanelFocus : public QObject {
    Q_OBJECT
public:
    explicit PanelFocus(QWidget *window);

    // A panel that may cover others or be covered, as the window stacks them
    // (the one raised last is in front).
    void watch(QWidget *panel);
    // Where the focus goes when nothing else can take it.
    void setHome(QWidget *home) { home_ = home; }

    // Moves the panel to its place and shows it, the focus left where it is.
    static void show(QWidget *panel);
    // Shows the panel and gives its first control the focus; "Esci" gives it
    // back to `origin`.
    void openFrom(QWidget *panel, QWidget *origin);
    // Hides the panel and gives the focus back.
    void close(QWidget *panel);
    // Hides the panel and forgets where its focus came from, the focus lost
    // if it was inside.
    void drop(QWidget *panel);
    // A covered panel's controls take no focus; uncovered, they take it as before.
    void updateCover();

    static bool canTakeFocus(const QWidget *w);
    QWidget *home() const { return home_; }

private:
    QWidget *window_;
    QWidget *home_ = nullptr;
    std::vector<QWidget *> panels_;
    QObject *watcher_ = nullptr;
    QHash<QWidget *, QPointer<QWidget>> origin_;  // where each panel's "Esci" gives the focus back
};

}  // namespace borvantia
