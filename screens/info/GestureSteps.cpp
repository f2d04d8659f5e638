#include "screens/info/GestureSteps.h"

#include <cmath>

namespace roadkiosk {

namespace {
bool usableScale(double scale) { return std::isfinite(scale) && scale > 0; }
} // namespace

ItemTransform applyZoomStep(const ItemTransform& target, double factorX, double factorY)
{
    // One factor for both axes keeps the aspect ratio; the object grows about its own origin.
    // Halves first, so that the mean of two huge factors does not overflow.
    const double factor = factorX / 2 + factorY / 2;
    ItemTransform zoomed = target;
    zoomed.scaleX *= factor;
    zoomed.scaleY *= factor;
    // A scale that overflowed or fell to nothing could never be zoomed back: the step is refused.
    if (!usableScale(zoomed.scaleX) || !usableScale(zoomed.scaleY))
        return target;
    return zoomed;
}

ItemTransform applyPanStep(const ItemTransform& target, double offsetX, double offsetY)
{
    ItemTransform moved = target;
    moved.x += offsetX;
    moved.y += offsetY;
    if (!std::isfinite(moved.x) || !std::isfinite(moved.y))
        return target; // an object moved to infinity could never be brought back
    return moved;
}

} // namespace roadkiosk
