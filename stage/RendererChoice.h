#pragma once

#include <string_view>

namespace roadkiosk {

// True for the GL_RENDERER text of an OpenGL implementation that draws on the processor.
bool isSoftwareRasteriser(std::string_view renderer);

// Where the only OpenGL draws on the processor, or none works, Qt Quick's software scene graph
// draws the 2-D stage at a fraction of the memory and processor time; with a GPU Qt's default
// stays. A backend that the environment names is left alone. Call it after the application is
// made and before any Qt Quick window.
void chooseSceneGraph();

} // namespace roadkiosk
