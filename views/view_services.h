#pragma once
// What the window lends each of its views: the game session (the game, its
// changes announced as signals), and the window's own keyboard focus and
// speech. The views share nothing else: none of them sees another's widgets.

class QWidget;

namespace borvantia {

class AnnouncementQueue;
class GameSession;
class PanelFocus;

class ViewServices {
public:
    virtual GameSession &session() = 0;
    // What a screen reader is told, one after another.
    virtual AnnouncementQueue &speech() = 0;
    virtual PanelFocus &panels() = 0;
    virtual QWidget *focusedControl() const = 0;

protected:
    ~ViewServices() = default;
};

}  // namespace borvantia
