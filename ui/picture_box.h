#pragma once
// A picture box: a drawing surface that keeps what is drawn on it (a persistent
// image at the screen's pixel ratio), with a drawing position, a font and a text
// colour, plus an optional picture shown at its top-left corner over its
// background colour.

#include <QFrame>
#include <QImage>

#include <cstdint>

namespace borvantia {

class PictureBox : public QFrame {
    Q_OBJECT
public:
    struct Options {
        bool border = true;      // sunken single border
        bool persistent = true;  // keeps what is drawn (a persistent image)
        bool autoSize = false;   // sizes itself to the picture it is given
    };
    PictureBox(QWidget *parent, const QRect &geometry, Options options);

    int32_t BackColor() const { return back_; }
    int32_t ForeColor() const { return fore_; }
    void setBackColor(int32_t c);
    void setForeColor(int32_t c) { fore_ = c; }

    double CurrentX = 0;
    double CurrentY = 0;

    // Erases the persistent image to the background colour; the drawing position
    // returns to (0, 0).
    void Cls();
    // Prints text at the drawing position with a transparent background, then
    // moves the drawing position to the start of the next line.
    void Print(const QString &text);
    // Height of a printed line; 0 takes the font's own.
    void setLineHeight(int pixels) { lineHeight_ = pixels; }
    // Unfilled one-pixel rectangle with corners (x1, y1) and (x2, y2), inclusive.
    void Box(int x1, int y1, int x2, int y2, int32_t color);
    // The block of w x h pixels at (x, y) erased to the background colour.
    void eraseBlock(int x, int y, int w, int h);
    // Opaque copy of a block of the source's image to (x, y) of this image.
    void blitFrom(const PictureBox &source, const QRect &block, int x, int y);

    // The picture property: shown at the top-left corner over the background; in
    // a persistent box it becomes the new persistent image.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    // The composed image of the box, in its client coordinates.
    const QImage &image() const { return canvas_; }
    QSize clientSize() const { return contentsRect().size(); }

signals:
    void mouseDown(int button, int shift, float x, float y);
    // Space or Return pressed on a box that has the keyboard focus; a key
    // held down counts once, its auto-repeats are let go.
    void keyDown(int key);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void allocateCanvas();
    qreal ratio() const;

    Options options_;
    int32_t back_;
    int32_t fore_;
    QImage canvas_;
    QImage picture_;
    int lineHeight_ = 0;
};

}  // namespace borvantia
