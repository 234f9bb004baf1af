#include "app/system_bell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <canberra.h>

#include <cstdio>

namespace borvantia {

namespace {
// Beeps waiting for the worker beyond this are dropped: a burst of clicks while
// the server is slow to answer must not ring on for seconds afterwards.
constexpr int kMaxPending = 4;

void ringDisplayBell() { QApplication::beep(); }
}  // namespace

SystemBell::~SystemBell()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
    if (context_)
        ca_context_destroy(context_);
}

void SystemBell::ring()
{
    {
        const std::lock_guard lock(mutex_);
        if (route_ != Route::DisplayBell) {
            if (!worker_.joinable())
                worker_ = std::thread(&SystemBell::run, this);
            if (pending_ < kMaxPending)
                ++pending_;
            wake_.notify_one();
            return;
        }
    }
    ringDisplayBell();
}

void SystemBell::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_ > 0; });
        if (stopping_)
            return;
        --pending_;
        lock.unlock();
        const bool heard = (context_ || openContext()) && play();
        lock.lock();
        if (!heard) {
            // This beep and every later one go to the display's bell, which
            // only the window thread may ring.
            route_ = Route::DisplayBell;
            pending_ = 0;
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, &ringDisplayBell, Qt::QueuedConnection);
        } else {
            route_ = Route::SoundServer;
        }
    }
}

bool SystemBell::openContext()
{
    int error = ca_context_create(&context_);
    if (error == CA_SUCCESS) {
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Borvantia", CA_PROP_APPLICATION_ID,
                                "org.example.borvantia", CA_PROP_APPLICATION_ICON_NAME, "borvantia", nullptr);
        // Event sounds belong to the sound server (PulseAudio, or PipeWire's
        // PulseAudio service); without one the display's bell takes over.
        error = ca_context_set_driver(context_, "pulse");
        if (error == CA_SUCCESS)
            error = ca_context_open(context_);
    }
    if (error != CA_SUCCESS) {
        fallBack("nessun server audio risponde", error);
        if (context_)
            ca_context_destroy(context_);
        context_ = nullptr;
        return false;
    }
    return true;
}

bool SystemBell::play()
{
    // Every beep has its own id, so a second beep never cuts the first short.
    const int error = ca_context_play(context_, nextId_++, CA_PROP_EVENT_ID, "bell-window-system",
                                      CA_PROP_EVENT_DESCRIPTION, "Segnale acustico", CA_PROP_MEDIA_ROLE, "event",
                                      CA_PROP_CANBERRA_CACHE_CONTROL, "volatile",
                                      nullptr);
    if (error != CA_SUCCESS) {
        fallBack("il server audio non suona il campanello", error);
        return false;
    }
    return true;
}

void SystemBell::fallBack(const char *why, int error)
{
    // The only line the game writes about sound, and only once: the route
    // never goes back to the sound server.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    std::fprintf(stderr, "borvantia: %s (%s); %s\n", why, ca_strerror(error),
                 x11 ? "suona il campanello di X11" : "il segnale acustico tace");
}

}  // namespace borvantia
