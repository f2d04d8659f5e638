/*
 * Finds out through EGL's device extensions whether hardware drawing is to be had. Both questions
 * start from the same list of devices and the same cheap filter on extension strings; one stops
 * there, while the other goes on to make a short-lived context on each remaining device and reads
 * the renderer's name from it. When the devices cannot be listed, the first answers true and the
 * second none.
 */
#include "stage/OpenGLDevices.h"

#include "stage/RendererChoice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <array>
#include <cstring>

namespace roadkiosk {

namespace {

constexpr EGLenum rendererName = 0x1F01; // GL_RENDERER, without the GL headers

// Matches whole words in a space-separated list: "EGL_EXT_device_drm" is not found in
// "EGL_EXT_device_drm_render_node", as an underscore follows it. A null list, which EGL returns on
// failure, has no extensions.
bool hasExtension(const char* extensions, const char* name)
{
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// The caller must name the function's exact type, as the cast checks nothing.
template <typename Function> Function lookUp(const char* name)
{
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

// The renderer a context on this device reports, or none when no context can be made there.
std::optional<std::string> rendererOn(EGLDeviceEXT device, PFNEGLGETPLATFORMDISPLAYEXTPROC platformDisplay)
{
    EGLDisplay display = platformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return std::nullopt;
    std::optional<std::string> renderer;
    // Without a window or a buffer, the context can be made current only where surfaceless
    // contexts are supported.
    if (hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") &&
        eglBindAPI(EGL_OPENGL_ES_API)) {
        const std::array<EGLint, 3> attributes{EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes.data());
        if (context != EGL_NO_CONTEXT) {
            using GetString = const unsigned char* (*)(EGLenum);
            const auto getString = lookUp<GetString>("glGetString");
            // The name is copied into a string while the context lives, as the driver owns the
            // original.
            if (getString && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
                if (const unsigned char* name = getString(rendererName))
                    renderer = reinterpret_cast<const char*>(name);
            // A context that is still current would not be destroyed until it is released.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
    }
    // Every path after a successful initialisation ends here, so no display stays open between
    // devices.
    eglTerminate(display);
    return renderer;
}

struct EglDevices {
    std::array<EGLDeviceEXT, 16> devices{};
    EGLint count = 0;
    PFNEGLQUERYDEVICESTRINGEXTPROC deviceString = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC platformDisplay = nullptr;
};

std::optional<EglDevices> eglDevices()
{
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_EXT_device_enumeration"))
        return std::nullopt;
    EglDevices found;
    const auto queryDevices = lookUp<PFNEGLQUERYDEVICESEXTPROC>("eglQueryDevicesEXT");
    found.deviceString = lookUp<PFNEGLQUERYDEVICESTRINGEXTPROC>("eglQueryDeviceStringEXT");
    found.platformDisplay = lookUp<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
    // At most 16 devices are written, and the count is of those written, so loops up to it stay
    // within the array.
    if (!queryDevices || !found.deviceString || !found.platformDisplay ||
        !queryDevices(static_cast<EGLint>(found.devices.size()), found.devices.data(), &found.count))
        return std::nullopt;
    return found;
}

// A render node is where a GPU's driver draws; a device without one has none to offer.
bool mayDrawInHardware(const EglDevices& found, EGLint i)
{
    const char* extensions = found.deviceString(found.devices[i], EGL_EXTENSIONS);
    // The extension alone is not enough: the device must also name its render node file.
    return !hasExtension(extensions, "EGL_MESA_device_software") &&
           hasExtension(extensions, "EGL_EXT_device_drm_render_node") &&
           found.deviceString(found.devices[i], EGL_DRM_RENDER_NODE_FILE_EXT);
}

} // namespace

std::optional<std::string> hardwareOpenGLRenderer()
{
    const std::optional<EglDevices> found = eglDevices();
    if (!found)
        return std::nullopt;
    for (EGLint i = 0; i < found->count; ++i) {
        if (!mayDrawInHardware(*found, i))
            continue;
        // The name is checked too, as a device that passes the filter may still report a software
        // rasteriser.
        if (auto renderer = rendererOn(found->devices[i], found->platformDisplay); renderer && !isSoftwareRasteriser(*renderer))
            return renderer;
    }
    return std::nullopt;
}

bool anyEglDeviceMayDrawInHardware()
{
    const std::optional<EglDevices> found = eglDevices();
    if (!found)
        return true;
    for (EGLint i = 0; i < found->count; ++i)
        if (mayDrawInHardware(*found, i))
            return true;
    return false;
}

} // namespace roadkiosk
