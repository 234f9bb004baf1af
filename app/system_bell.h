#pragma once
// The system beep as today's desktops sound it: the sound theme's bell event,
// played by the sound server through libcanberra. A worker thread talks to the
// server, so a reel tick, a flash or a settlement never waits for it. Where no
// sound server answers, the display's bell rings instead (the X11 bell; a
// Wayland session has none and stays silent).

#include <condition_variable>
#include <mutex>
#include <thread>

struct ca_context;

namespace borvantia {

class SystemBell {
public:
    SystemBell() = default;
    ~SystemBell();
    SystemBell(const SystemBell &) = delete;
    SystemBell &operator=(const SystemBell &) = delete;

    // Sounds one beep and returns at once; call it from the window thread.
    void ring();

private:
    enum class Route { Unknown, SoundServer, DisplayBell };

    void run();
    // On the worker: the one context, made and opened at the first beep.
    bool openContext();
    bool play();
    void fallBack(const char *why, int error);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;  // started at the first beep
    int pending_ = 0;
    bool stopping_ = false;
    Route route_ = Route::Unknown;

    // Worker only.
    ca_context *context_ = nullptr;
    unsigned nextId_ = 1;
};

}  // namespace borvantia
