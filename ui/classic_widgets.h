#pragma once
// The board's widget kinds: labels, command buttons, frames with their caption in
// the border and vertical progress bars. Colours are kept as the game's 32-bit
// colour values, so that the rules compare exactly the values they stored.

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <cstdint>

namespace borvantia {

// A game colour on screen: system references through the application palette.
QColor toQColor(int32_t color);

// Fonts by pixel size at 96 dpi, with substitutes where a face is missing.
QFont comicFont(double points);  // "Comic Sans MS" bold
QFont defaultFont();             // MS Sans Serif 8.25
QFont verdanaFont(double points, bool bold, bool underline = false);
int pixelsForPoints(double points);

// A money amount on screen: the whole number followed by "$".
QString moneyText(int32_t amount);

// Children of a bordered box are placed in its client area.
void placeAt(QWidget *w, int left, int top, int width, int height);

class ClassicLabel : public QLabel {
    Q_OBJECT
public:
    ClassicLabel(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font,
            bool border, bool transparent = false);

    int32_t BackColor() const { return back_; }
    int32_t ForeColor() const { return fore_; }
    void setBackColor(int32_t c);
    void setForeColor(int32_t c);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // A label that takes the focus (the HOLD toggles) is clicked by Space and
    // shows the focus as a dotted frame inside its border.
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void applyColors();
    int32_t back_;
    int32_t fore_;
    bool transparent_;
    bool pressed_ = false;
};

class ClassicButton : public QPushButton {
    Q_OBJECT
public:
    ClassicButton(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font);
    int32_t BackColor() const { return back_; }
    void setBackColor(int32_t c);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int32_t back_;
};

// A frame: an etched rectangle with its caption standing in the top border.
class ClassicFrame : public QWidget {
    Q_OBJECT
public:
    ClassicFrame(QWidget *parent, const QRect &geometry, const QString &caption, const QFont &font);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QString caption_;
};

// A scroll bar that shows the keyboard focus as a dotted frame inside its
// thumb, so that the focus changes no pixel outside it.
class ClassicScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ClassicScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent *e) override;
};

// A vertical progress bar filling upward, 0 to 100, fractional values allowed.
class ClassicProgressBar : public QWidget {
    Q_OBJECT
public:
    ClassicProgressBar(QWidget *parent, const QRect &geometry);
    double value() const { return value_; }
    void setValue(double v);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double value_ = 0;
};

}  // namespace borvantia
