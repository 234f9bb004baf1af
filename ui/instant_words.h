#pragma once
// Words a screen reader says at once, cutting short whatever it is saying:
// the symbol that a hunt's tick pops up. A notification waits in the screen
// reader's queue behind everything said before it (Orca 43 neither drops nor
// interrupts queued words for one); a new active descendant of the focused
// control makes it stop and speak that descendant. So the focused control
// carries two small word labels of its own, named with the words, and each
// new word becomes its active descendant in turn (the same one twice would
// count as no change). The event goes straight to the accessibility bus,
// since Qt does not send this one itself.

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QWidget;

namespace borvantia::access {

class InstantWords : public QObject {
public:
    // The word labels are children of `container`, the control that has the
    // focus while the words matter.
    explicit InstantWords(QWidget *container);

    // A screen reader listens on the accessibility bus: words can be said so.
    static bool heard();
    // Said at once, when a screen reader listens on the accessibility bus and
    // the container has the focus; false when it cannot be (the caller then
    // announces the words as usual).
    bool say(const QString &words);
    // The words are gone from the window (a hunt over).
    void clear();

    // The label that carries the words last said (none before the first).
    QWidget *current() const { return words_[size_t(next_ ^ 1)]; }

private:
    QWidget *container_;
    std::array<QPointer<QWidget>, 2> words_;
    int next_ = 0;
};

}  // namespace borvantia::access
