#include "desktop/system_bell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <canberra.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace borvantia {

namespace {
// Beeps waiting for the worker beyond this are dropped: a burst of clicks while
// the server is slow to answer must not ring on for seconds afterwards.
constexpr int kMaxPending = 4;

void ringDisplayBell() { QApplication::beep(); }

// The one line the game writes about sound, when the beep leaves the sound
// server for the display's bell.
void printFallBackLine(const char *why, int error)
{
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    std::fprintf(stderr, "borvantia: %s (%s); %s\n", why, ca_strerror(error),
                 x11 ? "suona il campanello di X11" : "il segnale acustico tace");
}
}  // namespace

// What the window thread and the worker share. The worker holds it too, so a
// worker left behind at closing never reaches into a bell that is gone.
struct SystemBell::Shared {
    enum class Route { Unknown, SoundServer, DisplayBell };

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    int pending = 0;
    int pendingFiles = 0;
    std::string file;  // the sound file asked for last
    bool stopping = false;
    bool done = false;  // the worker has returned
    Route route = Route::Unknown;
    std::chrono::steady_clock::time_point lastTry;  // when the server was last found silent, or tried again

    // Worker only.
    ca_context *context = nullptr;
    unsigned nextId = 1;
    bool reported = false;  // the fall-back line is written for the current outage

    // Opens the one context; false (with the reason) when no server answers.
    int open()
    {
        int error = ca_context_create(&context);
        if (error == CA_SUCCESS) {
            ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Borvantia", CA_PROP_APPLICATION_ID,
                                    "org.example.borvantia", CA_PROP_APPLICATION_ICON_NAME, "borvantia", nullptr);
            // Event sounds belong to the sound server (PulseAudio, or PipeWire's
            // PulseAudio service); without one the display's bell takes over.
            error = ca_context_set_driver(context, "pulse");
            if (error == CA_SUCCESS)
                error = ca_context_open(context);
        }
        if (error != CA_SUCCESS)
            close();
        return error;
    }
    void close()
    {
        if (context)
            ca_context_destroy(context);
        context = nullptr;
    }
    int playFile(const std::string &path)
    {
        return ca_context_play(context, nextId++, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_EVENT_DESCRIPTION,
                               "Simbolo da trovare", CA_PROP_MEDIA_ROLE, "event", nullptr);
    }
    int play()
    {
        // Every beep has its own id, so a second beep never cuts the first short.
        return ca_context_play(context, nextId++, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION,
                               "Segnale acustico", CA_PROP_MEDIA_ROLE, "event", CA_PROP_CANBERRA_CACHE_CONTROL,
                               "volatile", nullptr);
    }
};

SystemBell::SystemBell(Ms retryAfter, Ms closeWait)
    : shared_(std::make_shared<Shared>()), retryAfter_(retryAfter), closeWait_(closeWait)
{
}

SystemBell::~SystemBell()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_one();
    if (!worker_.joinable())
        return;
    const bool ended = shared_->finished.wait_for(lock, closeWait_, [this] { return shared_->done; });
    lock.unlock();
    if (ended)
        worker_.join();
    else
        worker_.detach();  // held up by a stalled server: it keeps its share and ends when the server lets it
}

void SystemBell::ring()
{
    {
        const std::lock_guard lock(shared_->mutex);
        const auto now = std::chrono::steady_clock::now();
        bool toServer = shared_->route != Shared::Route::DisplayBell;
        if (!toServer && now - shared_->lastTry >= retryAfter_) {
            // Once in a while, not at every beep, the server is asked again.
            shared_->route = Shared::Route::Unknown;
            shared_->lastTry = now;
            toServer = true;
        }
        if (toServer) {
            if (!worker_.joinable())
                worker_ = std::thread(&SystemBell::run, shared_);
            if (shared_->pending < kMaxPending)
                ++shared_->pending;
            shared_->wake.notify_one();
            return;
        }
    }
    ringDisplayBell();
}

void SystemBell::play(const std::string &path)
{
    const std::lock_guard lock(shared_->mutex);
    const auto now = std::chrono::steady_clock::now();
    if (shared_->route == Shared::Route::DisplayBell) {
        if (now - shared_->lastTry < retryAfter_)
            return;
        shared_->route = Shared::Route::Unknown;
        shared_->lastTry = now;
    }
    if (!worker_.joinable())
        worker_ = std::thread(&SystemBell::run, shared_);
    shared_->file = path;
    if (shared_->pendingFiles < kMaxPending)
        ++shared_->pendingFiles;
    shared_->wake.notify_one();
}

int SystemBell::waiting() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->pending + shared_->pendingFiles;
}

void SystemBell::run(std::shared_ptr<Shared> shared)
{
    Shared &s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stopping || s.pending > 0 || s.pendingFiles > 0; });
        if (s.stopping)
            break;
        const bool file = s.pendingFiles > 0;
        std::string path;
        if (file) {
            --s.pendingFiles;
            path = s.file;
        } else {
            --s.pending;
        }
        lock.unlock();
        const bool opening = s.context == nullptr;
        int error = opening ? s.open() : CA_SUCCESS;
        if (error == CA_SUCCESS)
            error = file ? s.playFile(path) : s.play();
        if (file && (error == CA_ERROR_NOTFOUND || error == CA_ERROR_CORRUPT || error == CA_ERROR_IO
                     || error == CA_ERROR_NOTSUPPORTED)) {
            // A missing or unplayable file is no sign of a silent server.
            lock.lock();
            continue;
        }
        const bool heard = error == CA_SUCCESS;
        if (heard) {
            s.reported = false;
        } else {
            if (!s.reported)
                printFallBackLine(opening ? "nessun server audio risponde" : "il server audio non suona il campanello",
                                  error);
            s.reported = true;
            s.close();  // the next try opens afresh: a restarted server is a new server
        }
        lock.lock();
        if (heard) {
            s.route = Shared::Route::SoundServer;
        } else {
            // This beep goes to the display's bell, which only the window
            // thread may ring, and so does every beep until the next try.
            s.route = Shared::Route::DisplayBell;
            s.lastTry = std::chrono::steady_clock::now();
            s.pendingFiles = 0;
            const bool beepLost = !file;
            s.pending = 0;
            if (beepLost && !s.stopping)
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, &ringDisplayBell, Qt::QueuedConnection);
        }
    }
    lock.unlock();
    s.close();  // before it says it is done: closing waits for this too, but not forever
    lock.lock();
    s.done = true;
    s.finished.notify_all();
}

}  // namespace borvantia
