#pragma once

#include <optional>
#include <string>

namespace roadkiosk {

// The OpenGL renderer of the first graphics device that draws in hardware, asked of EGL's devices
// without a window system, so that it can be asked before a compositor runs. None where every
// device is a software rasteriser, has no render node, or cannot make a context (a display
// controller without 3-D, such as a virtual machine's plain VGA or a firmware framebuffer).
std::optional<std::string> hardwareOpenGLRenderer();

// Whether EGL offers a device that may draw in hardware: one with a render node that is not Mesa's
// software device. Asks for no context, so it is cheap; true where EGL cannot enumerate devices,
// as nothing is known then.
bool anyEglDeviceMayDrawInHardware();

} // namespace roadkiosk
