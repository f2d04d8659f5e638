/*
 * Decides at startup whether Qt Quick draws through its default graphics API or its software scene
 * graph. The names of device files are looked at first, then EGL's devices, and last the renderer
 * name that a short-lived OpenGL context reports. The checks run from cheap to costly, and the
 * first that finds no hardware ends the search.
 */
#include "stage/RendererChoice.h"

#include "stage/OpenGLDevices.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace roadkiosk {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char above 127 may be.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The processor-drawn drivers of Mesa and of Windows' Direct3D 12 translation. "LLVM" alone says
// nothing: Radeon drivers name their shader compiler too.
constexpr std::array softwareRenderers{"llvmpipe", "softpipe", "software rasterizer", "swrast",
                                       "basic render driver", "lavapipe"};

std::vector<std::string> entriesOf(const char* folder)
{
    std::vector<std::string> names;
    // QDir::System is what lists device nodes; a folder that does not exist gives an empty list.
    for (const QString& name : QDir(QString::fromLatin1(folder)).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool contextSaysOnlySoftware()
{
    QOpenGLContext context;
    // Every failure on the way to a current context counts as software, since hardware that cannot
    // be reached draws nothing.
    if (!context.create())
        return true;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, so that the two are compatible when
    // made current.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return true;
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const bool software = !renderer || isSoftwareRasteriser(renderer);
    context.doneCurrent();
    return software;
}

} // namespace

bool mayDrawOpenGLInHardware(const std::vector<std::string>& devices, const std::vector<std::string>& driDevices)
{
    const auto any = [](const std::vector<std::string>& names, std::string_view prefix) {
        return std::any_of(names.begin(), names.end(), [prefix](const std::string& name) { return startsWith(name, prefix); });
    };
    // For example, "renderD128" in /dev/dri is enough, while "card0" alone is not.
    return any(driDevices, "renderD") || any(devices, "nvidia");
}

bool isSoftwareRasteriser(std::string_view renderer)
{
    const std::string name = lowered(renderer);
    // A part of the name is enough: "llvmpipe (LLVM)" is lowered and matches "llvmpipe", while a
    // Radeon name that mentions LLVM matches none.
    return std::any_of(softwareRenderers.begin(), softwareRenderers.end(),
                       [&name](const char* software) { return name.find(software) != std::string::npos; });
}

void chooseSceneGraph()
{
    // Being set is enough, even to an empty value.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    // The device files first, then EGL's devices (which offer Mesa's software one without a render
    // node); only where a GPU may be there does a context tell.
    const bool software = !mayDrawOpenGLInHardware(entriesOf("/dev"), entriesOf("/dev/dri")) ||
                          !anyEglDeviceMayDrawInHardware() || contextSaysOnlySoftware();
    if (software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace roadkiosk
