#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace roadkiosk {

// Tells the service manager that the kiosk is up and its interface thread alive. READY=1 goes
// once, after a frame drawn wholly after the display came to rest (the menu); WATCHDOG=1 goes from a timer on the
// interface thread, four times a watchdog period, so a thread that stops stops the pings.
// Without NOTIFY_SOCKET nothing is sent; without WATCHDOG_USEC no pings.
class Watchdog final : public QObject {
    Q_OBJECT
public:
    explicit Watchdog(QObject* parent = nullptr);

    void ready();
    void readyOnceRested(QQuickWindow& window, std::function<bool()> rested);
    bool readySent() const { return readySent_; }

    // The watchdog period in WATCHDOG_USEC, if it holds one. It is set for the unit's main
    // process, the compositor; the kiosk, its child, inherits it with a WATCHDOG_PID not its own.
    static std::optional<std::chrono::microseconds> period(const QByteArray& watchdogUsec);

private:
    QTimer pings_;
    bool readySent_ = false;
    bool restSeen_ = false;
    QMetaObject::Connection waitingForRest_;
};

} // namespace roadkiosk
