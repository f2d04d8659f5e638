#pragma once

#include "nav/GestureInput.h"

namespace roadkiosk {

// The zoom and pan steps, applied to the object a gesture lands on.
ItemTransform applyZoomStep(const ItemTransform& target, double factorX, double factorY);
ItemTransform applyPanStep(const ItemTransform& target, double offsetX, double offsetY);

} // namespace roadkiosk
