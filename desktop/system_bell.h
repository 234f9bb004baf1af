#pragma once
// The system beep as today's desktops sound it: the sound theme's bell event,
// played by the sound server through libcanberra. A worker thread talks to the
// server, so a reel tick, a flash or a settlement never waits for it. Where no
// sound server answers, the display's bell rings instead (the X11 bell; a
// Wayland session has none and stays silent), and the server is tried again
// now and then, so that the beep comes back when the server does.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace borvantia {

class SystemBell {
public:
    using Ms = std::chrono::milliseconds;
    // `retryAfter`: how long after a failure the server is tried again;
    // `closeWait`: how long closing waits for a worker that the server holds up.
    explicit SystemBell(Ms retryAfter = std::chrono::seconds(10), Ms closeWait = Ms(500));
    // Never waits longer than `closeWait`: a worker still stuck in the sound
    // server then is left behind with what it uses, and ends on its own.
    ~SystemBell();
    SystemBell(const SystemBell &) = delete;
    SystemBell &operator=(const SystemBell &) = delete;

    // Sounds one beep and returns at once; call it from the window thread.
    void ring();

    // Plays the sound file `path` (the symbol hunt's cue) the same way, from
    // the window thread. Where no sound server answers it stays silent: the
    // display's bell would be the beep, which it must not be mistaken for.
    void play(const std::string &path);

    // Beeps and sounds waiting for the worker.
    int waiting() const;

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;  // started at the first beep
    Ms retryAfter_;
    Ms closeWait_;
};

}  // namespace borvantia
