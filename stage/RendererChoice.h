#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// True for the GL_RENDERER text of an OpenGL implementation that draws on the processor.
bool isSoftwareRasteriser(std::string_view renderer);

// Whether a GPU's driver may draw OpenGL here, told from the names of the device files alone:
// Mesa's drivers draw through a render node (/dev/dri/renderD*), NVIDIA's own through /dev/nvidia*.
// A display controller without 3-D (card* alone) or no device at all leaves only software.
bool mayDrawOpenGLInHardware(const std::vector<std::string>& devices, const std::vector<std::string>& driDevices);

// Where the only OpenGL draws on the processor, or none works, Qt Quick's software scene graph
// draws the 2-D stage at a fraction of the memory and processor time; with a GPU Qt's default
// stays. A backend that the environment names is left alone. Where no device file or EGL device
// can draw in hardware, the choice is made without creating an OpenGL context, which costs tens of
// milliseconds and megabytes at every start. Call it after the application is
// made and before any Qt Quick window.
void chooseSceneGraph();

} // namespace roadkiosk
