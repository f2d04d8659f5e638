#include "stage/Watchdog.h"

#include <systemd/sd-daemon.h>

#include <algorithm>

namespace roadkiosk {

Watchdog::Watchdog(QObject* parent) : QObject(parent)
{
    const auto watchdogPeriod = period(qgetenv("WATCHDOG_USEC"));
    if (!watchdogPeriod || !qEnvironmentVariableIsSet("NOTIFY_SOCKET"))
        return;
    using std::chrono::milliseconds;
    pings_.setInterval(std::max(milliseconds(1), std::chrono::duration_cast<milliseconds>(*watchdogPeriod / 4)));
    connect(&pings_, &QTimer::timeout, this, [] { sd_notify(0, "WATCHDOG=1"); });
    pings_.start();
    sd_notify(0, "WATCHDOG=1");
}

void Watchdog::ready()
{
    if (readySent_)
        return;
    readySent_ = true;
    disconnect(waitingForRest_);
    sd_notify(0, "READY=1");
}

void Watchdog::readyOnceRested(QQuickWindow& window, std::function<bool()> rested)
{
    // Queued: the frame may be swapped on a render thread. The frame in which rest is first seen
    // may have been drawn before it, so one more is asked for, and that one counts.
    waitingForRest_ = connect(&window, &QQuickWindow::frameSwapped, this, [this, &window, rested = std::move(rested)] {
        if (restSeen_)
            ready();
        else if (rested()) {
            restSeen_ = true;
            window.update();
        }
    }, Qt::QueuedConnection);
}

std::optional<std::chrono::microseconds> Watchdog::period(const QByteArray& watchdogUsec)
{
    bool ok = false;
    const qulonglong usec = watchdogUsec.trimmed().toULongLong(&ok);
    // Up to a day: beyond it a period means nothing here, and the arithmetic stays in range.
    if (!ok || usec == 0 || usec > 86'400'000'000ULL)
        return std::nullopt;
    return std::chrono::microseconds(static_cast<long long>(usec));
}

} // namespace roadkiosk
