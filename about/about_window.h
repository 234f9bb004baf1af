#pragma once
// FrmAbout: the maker's About window. Borderless, with rounded corners and a
// four-corner gradient behind its logo, service texts, icons and two links.
// It is built afresh for every opening and closes only with "Continua" or Escape.

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "about/gradient.h"

class QPushButton;

namespace borvantia {

class Platform;
class ClassicLabel;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    // The maker's web address as the link opens it, and as the window shows it.
    static const QString kWebUrl;
    static const QString kWebText;
    static const QString kMailText;

    static constexpr int kWidth = 407;
    static constexpr int kHeight = 241;
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kTopTwips = 1000;

    explicit FrmAbout(Platform &platform, QWidget *parent = nullptr);
    ~FrmAbout() override;

    // Where the window stands on a screen of the given width, in pixels:
    // centred horizontally as whole twips, 1000 twips below the top.
    static QPoint screenPosition(int screenWidthPixels);

    // ---- Handlers ----------------------------------------------------------
    void Form_Load();
    void Continue_Click();
    void WebLink_Click();
    void MailLink_Click();
    void JumpURL(const QString &URL);
    void GradientForm(int32_t Col1, int32_t Col2, int32_t Col3, int32_t Col4);
    static void SetRoundRegion(QWidget *window, int left, int top, int right, int bottom, int cornerWidth,
                               int cornerHeight);

    // The background as painted, at the window's pixel ratio; null when the
    // gradient cannot be made and the plain background shows.
    QImage background() const;

    // ---- Widgets -----------------------------------------------------------
    QWidget *logoBanner = nullptr;
    ClassicLabel *headlineTop = nullptr;
    ClassicLabel *headlineMiddle = nullptr;
    ClassicLabel *headlineBottom = nullptr;
    QWidget *calendarIcon = nullptr;
    std::array<ClassicLabel *, 8> serviceTexts{};  // 0, 1, 2, 5, 6 and 7 exist
    QWidget *globeCardIcon = nullptr;
    QWidget *monitorIcon = nullptr;
    QWidget *upperRule = nullptr;
    ClassicLabel *webCaption = nullptr;
    ClassicLabel *webLink = nullptr;
    QWidget *globeImage = nullptr;
    QPushButton *continueButton = nullptr;
    ClassicLabel *mailCaption = nullptr;
    ClassicLabel *mailLink = nullptr;
    QWidget *lowerRule = nullptr;
    QWidget *flightIcon = nullptr;

public slots:
    // Only "Continua" (or Escape, which presses it) closes the window: close
    // requests from the desktop do nothing.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildWidgets();

    Platform &platform_;
    // The gradient's corners; none until the window is loaded.
    std::optional<about::Corners> corners_;
};

}  // namespace borvantia
