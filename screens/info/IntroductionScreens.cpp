/*
 * Appends one catalogue entry per introduction frame; only the "frame" property, counting from 1
 * to 60, tells them apart.
 */
#include "screens/info/InfoScreens.h"

#include "screens/ScreenLabels.h"

#include <string>

namespace roadkiosk {

void appendIntroduction(ScreenCatalogue& catalogue)
{
    for (int frame = 1; frame <= introductionPositions; ++frame)
        catalogue.append({std::string(scenes::introduction), "", {"Introduction", {{"frame", frame}}}, {}});
}

} // namespace roadkiosk
