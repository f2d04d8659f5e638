// Zoom and pan on the clip the core listens on, from touch, wheel, touchpad and mouse.
#include "stage/QtStage.h"

#include "stage/QuickItems.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace roadkiosk {

namespace {

constexpr double wheelZoomPerNotch = 1.1;

bool isUsableFactor(double factor) { return std::isfinite(factor) && factor > 0; }

// Whether the item can be seen at the point: it is shown, covers the point, and no ancestor that
// clips what it holds cuts the point away.
bool seenAt(const QQuickItem* item, QPointF scenePoint)
{
    if (!item->isVisible() || !item->contains(item->mapFromScene(scenePoint)))
        return false;
    for (const QQuickItem* above = item->parentItem(); above; above = above->parentItem())
        if (above->clip() && !above->contains(above->mapFromScene(scenePoint)))
            return false;
    return true;
}

// A button of the shown content outside the clip, seen at the point.
bool buttonAt(const QQuickItem* item, const QQuickItem* clip, QPointF scenePoint)
{
    if (item == clip || !item->isVisible())
        return false;
    if (isMadeFrom(item, "KioskButton") && seenAt(item, scenePoint))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](const QQuickItem* child) { return buttonAt(child, clip, scenePoint); });
}

} // namespace

void QtStage::switchToGestureInput() { gestureInput_ = true; }

void QtStage::listenForGestures(std::string_view clipId) { gestureClip_ = findControl(toQString(clipId)); }

std::optional<ItemTransform> QtStage::transformOf(std::string_view objectId)
{
    QQuickItem* item = gestureClip_ ? findItem(gestureClip_, toQString(objectId)) : nullptr;
    if (!item)
        return std::nullopt;
    return itemTransform(item);
}

void QtStage::setTransform(std::string_view objectId, const ItemTransform& transform)
{
    QQuickItem* item = gestureClip_ ? findItem(gestureClip_, toQString(objectId)) : nullptr;
    if (!item)
        return;
    item->setPosition(QPointF(transform.x, transform.y));
    item->setProperty("scaleX", transform.scaleX);
    item->setProperty("scaleY", transform.scaleY);
}

QQuickItem* QtStage::targetUnder(QPointF scenePoint) const
{
    // Only what is seen under the point: a gesture over the header, a button or a part of the map
    // cut away by its window acts on nothing.
    if (!gestureClip_ || !content_ || buttonAt(content_, gestureClip_, scenePoint))
        return nullptr;
    // The deepest named object inside the clip under the point, else the clip.
    std::function<QQuickItem*(QQuickItem*)> deepest = [&](QQuickItem* item) -> QQuickItem* {
        const auto children = item->childItems();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!(*child)->isVisible())
                continue;
            if (QQuickItem* found = deepest(*child))
                return found;
        }
        if (!item->objectName().isEmpty() && item != gestureClip_ && seenAt(item, scenePoint))
            return item;
        return nullptr;
    };
    if (QQuickItem* found = deepest(gestureClip_))
        return found;
    return seenAt(gestureClip_, scenePoint) ? gestureClip_.data() : nullptr;
}

bool QtStage::zoomAt(QPointF scenePoint, double factor)
{
    QQuickItem* target = targetUnder(scenePoint);
    if (!target)
        return false;
    if (events_ && isUsableFactor(factor))
        events_->zoomStep(target->objectName().toStdString(), factor, factor);
    return true;
}

void QtStage::panBy(QQuickItem* target, QPointF fromScene, QPointF toScene)
{
    if (!target || !events_)
        return;
    QQuickItem* parent = target->parentItem();
    const QPointF delta = parent ? parent->mapFromScene(toScene) - parent->mapFromScene(fromScene) : toScene - fromScene;
    if (std::isfinite(delta.x()) && std::isfinite(delta.y()) && !delta.isNull())
        events_->panStep(target->objectName().toStdString(), delta.x(), delta.y());
}

bool QtStage::gestureEvent(QEvent* event)
{
    if (!gestureInput_ || !gestureClip_ || ended_)
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        const auto& points = touch->points();
        if (points.size() < 2) {
            gestureTarget_ = nullptr;
            gestureRefused_ = false;
            lastDistance_ = 0;
            return false; // one finger: taps go on as usual
        }
        const QPointF a = points[0].scenePosition();
        const QPointF b = points[1].scenePosition();
        const QPointF centre = (a + b) / 2;
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        // What lies under the gesture where it begins is its target for the whole gesture; one
        // that begins off the map stays off it.
        if (!gestureTarget_ && !gestureRefused_) {
            gestureTarget_ = targetUnder(centre);
            gestureRefused_ = !gestureTarget_;
        } else if (gestureTarget_) {
            if (lastDistance_ > 0 && distance > 0) {
                const double factor = distance / lastDistance_;
                if (isUsableFactor(factor) && factor != 1 && events_)
                    events_->zoomStep(gestureTarget_->objectName().toStdString(), factor, factor);
            }
            panBy(gestureTarget_, lastCentre_, centre);
        }
        lastDistance_ = distance;
        lastCentre_ = centre;
        const bool acted = !gestureRefused_;
        if (event->type() == QEvent::TouchEnd) {
            gestureTarget_ = nullptr;
            gestureRefused_ = false;
        }
        return acted;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const double notches = wheel->angleDelta().y() / 120.0;
        if (notches == 0)
            return targetUnder(wheel->scenePosition()) != nullptr;
        return zoomAt(wheel->scenePosition(), std::pow(wheelZoomPerNotch, notches));
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        return zoomAt(gesture->scenePosition(), 1 + gesture->value());
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press goes on to what is under it either way, so a press on a button stays a tap.
        if (mouse->button() != Qt::LeftButton)
            return false;
        gestureTarget_ = targetUnder(mouse->scenePosition());
        if (!gestureTarget_)
            return false;
        lastCentre_ = mouse->scenePosition();
        dragging_ = true;
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        panBy(gestureTarget_, lastCentre_, mouse->scenePosition());
        lastCentre_ = mouse->scenePosition();
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        gestureTarget_ = nullptr;
        return false;
    default:
        return false;
    }
}

} // namespace roadkiosk
