#pragma once

#include "nav/ScreenContent.h"

namespace roadkiosk {

// The road-condition summary's figures, the corridors' and the network's, as the screen's properties.
void addRoadConditions(ScreenContent& content);

} // namespace roadkiosk
