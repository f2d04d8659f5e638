// Taps as people make them: a second tap of a double tap, or a finger that bounces, lands just
// after the screen it meant has already changed; the new screen does not take it. And the watch
// that tells the core when nobody has touched the kiosk for a while.
#include "stage/QtStage.h"

#include <QElapsedTimer>
#include <QEvent>

namespace roadkiosk {

namespace {

// A press that begins this soon after the shown content changed is the end of the tap that
// changed it. Double taps on the kiosk's buttons came 40 to 600 ms apart, the screen changing
// some 20 to 40 ms after the first; 400 ms refuses nearly all of them and still takes a second
// tap at once of anyone who has looked at the new screen.
constexpr qint64 tapRefusedForMs = 400;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

QtStage::Clock QtStage::steadyClock()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

bool QtStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.get() && !ended_ && isInput(event->type()) && inputEvent(event))
        return true;
    if (watched == window_.get() && gestureEvent(event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool QtStage::inputEvent(QEvent* event)
{
    const bool tooSoon = clock_() - contentShownAt_ < tapRefusedForMs;
    bool refused = false;
    switch (event->type()) {
    case QEvent::TouchBegin:
        touching_ = true;
        refusingTouch_ = tooSoon;
        refused = refusingTouch_;
        break;
    case QEvent::TouchUpdate:
        refused = refusingTouch_;
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        refused = refusingTouch_;
        touching_ = false;
        refusingTouch_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressing_ = true;
        refusingPress_ = refusingPress_ || tooSoon;
        refused = refusingPress_;
        break;
    case QEvent::MouseMove:
        refused = refusingPress_;
        break;
    case QEvent::MouseButtonRelease:
        refused = refusingPress_;
        pressing_ = false;
        refusingPress_ = false;
        break;
    default:
        break;
    }
    restartIdleWatch();
    return refused;
}

void QtStage::returnWhenIdle(std::chrono::milliseconds after)
{
    idleWatch_.stop();
    idleWatch_.setSingleShot(true);
    idleWatch_.setInterval(after);
    disconnect(&idleWatch_, nullptr, this, nullptr);
    if (after.count() <= 0)
        return;
    connect(&idleWatch_, &QTimer::timeout, this, &QtStage::idleWatchEnded);
    idleWatch_.start();
}

void QtStage::restartIdleWatch()
{
    if (idleWatch_.interval() > 0 && !ended_)
        idleWatch_.start();
}

void QtStage::idleWatchEnded()
{
    if (ended_)
        return;
    // A finger on the map or a button held down is a visitor, however still.
    if (touching_ || pressing_) {
        idleWatch_.start();
        return;
    }
    if (events_)
        events_->idle();
}

} // namespace roadkiosk
