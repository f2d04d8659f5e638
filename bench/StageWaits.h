#pragma once

#include "tools/driver/StageDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace roadkiosk::bench {

// Before the application: offscreen, with a runtime folder of our own where the session has
// none (Qt would warn about it in every process).
inline void prepareOffscreen()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::string folder = "/tmp/roadkiosk-bench-runtime-" + std::to_string(getuid());
        ::mkdir(folder.c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
    }
}

// Runs an event loop until `done` holds, checking after every pass; false after `limitMs`.
// Contents and pictures left with deleteLater are deleted on the way out, as the kiosk's event
// loop deletes them between two events. The driver's own settle only processes events, and
// processEvents() outside a running loop never deletes them.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool reached = false;
    QTimer check;
    check.setInterval(0);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            reached = true;
            loop.quit();
        } else if (clock.elapsed() > limitMs) {
            loop.quit();
        }
    });
    check.start();
    loop.exec();
    // The check may quit the loop before its posted events were sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return reached;
}

// One pass of a real event loop, as the kiosk makes between two events: posted events, the
// deferred deletions among them, are sent before the queued quit.
inline void returnToEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the frames the window has drawn.
class FrameCounter {
public:
    explicit FrameCounter(QQuickWindow& window)
        : connection_(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++frames_; },
                                       Qt::DirectConnection))
    {
    }
    ~FrameCounter() { QObject::disconnect(connection_); }
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;
    long frames() const { return frames_; }
    // Waits for a frame drawn after now.
    bool waitForNextFrame(QQuickWindow& window, int limitMs = 5000)
    {
        const long before = frames_;
        window.update();
        return runUntil([&] { return frames_ > before; }, limitMs);
    }

private:
    long frames_ = 0;
    QMetaObject::Connection connection_;
};

// Between the stage and the navigator: notes when each file read and each picture arrived, the
// moment the fields were filled or the picture handed to its slot.
class TimedEvents final : public StageEvents {
public:
    using Clock = std::chrono::steady_clock;

    TimedEvents(QtStage& stage, StageEvents& navigator) : stage_(stage), navigator_(navigator) { stage_.setEvents(this); }
    ~TimedEvents() override { stage_.setEvents(&navigator_); }
    TimedEvents(const TimedEvents&) = delete;
    TimedEvents& operator=(const TimedEvents&) = delete;

    void tick() override { navigator_.tick(); }
    void controlClicked(std::string_view controlId) override { navigator_.controlClicked(controlId); }
    void fileRead(RequestId request, const RecordValues& values) override
    {
        navigator_.fileRead(request, values);
        ++filesRead;
        lastFileRead = Clock::now();
    }
    void pictureArrived(RequestId slot, bool decoded) override
    {
        navigator_.pictureArrived(slot, decoded);
        ++picturesArrived;
        lastPictureArrived = Clock::now();
    }
    void zoomStep(std::string_view target, double x, double y) override { navigator_.zoomStep(target, x, y); }
    void panStep(std::string_view target, double x, double y) override { navigator_.panStep(target, x, y); }
    void idle() override { navigator_.idle(); }

    long filesRead = 0;
    long picturesArrived = 0;
    Clock::time_point lastFileRead;
    Clock::time_point lastPictureArrived;

private:
    QtStage& stage_;
    StageEvents& navigator_;
};

// Calls `onFrame` for every frame the window draws from now on, until destroyed.
class FrameWatch {
public:
    FrameWatch(QQuickWindow& window, std::function<void()> onFrame)
        : connection_(QObject::connect(&window, &QQuickWindow::frameSwapped, &window, std::move(onFrame),
                                       Qt::DirectConnection))
    {
    }
    ~FrameWatch() { QObject::disconnect(connection_); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

private:
    QMetaObject::Connection connection_;
};

// Resident memory now, and its peak so far, in KB.
inline long residentKb()
{
    long size = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

inline long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Runs one driver command; an error stops the benchmark, as its numbers would mean nothing.
inline void command(StageDriver& driver, const QString& line)
{
    const QString error = driver.run(line);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(line), qPrintable(error));
        std::exit(1);
    }
}

} // namespace roadkiosk::bench
