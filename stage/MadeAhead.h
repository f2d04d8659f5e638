#pragma once

#include <QObject>
#include <QQmlIncubator>
#include <QTimer>

#include <functional>

namespace roadkiosk {

// Makes the engine's objects in short slices, one slice per turn of the event loop while the
// interface thread is otherwise idle, so that a tap or a frame that comes meanwhile waits at most
// one slice. The window's own controller makes them in slices of two thirds of a frame.
class IdleIncubation final : public QObject, public QQmlIncubationController {
public:
    // No slice is made while mayWork says no (a finger down, a screen's loads on their way).
    explicit IdleIncubation(std::function<bool()> mayWork);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    std::function<bool()> mayWork_;
    QTimer slices_;
};

// One object made ahead; says when it is ready or cannot be made.
class AheadIncubator final : public QQmlIncubator {
public:
    explicit AheadIncubator(std::function<void(Status)> changed)
        : QQmlIncubator(Asynchronous), changed_(std::move(changed))
    {
    }

protected:
    void statusChanged(Status status) override { changed_(status); }

private:
    std::function<void(Status)> changed_;
};

} // namespace roadkiosk
