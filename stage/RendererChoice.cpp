#include "stage/RendererChoice.h"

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
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The processor-drawn drivers of Mesa and of Windows' Direct3D 12 translation. "LLVM" alone says
// nothing: Radeon drivers name their shader compiler too.
constexpr std::array softwareRenderers{"llvmpipe", "softpipe", "software rasterizer", "swrast",
                                       "basic render driver", "lavapipe"};

bool openGLIsOnlySoftware()
{
    QOpenGLContext context;
    if (!context.create())
        return true;
    QOffscreenSurface surface;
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

bool isSoftwareRasteriser(std::string_view renderer)
{
    const std::string name = lowered(renderer);
    return std::any_of(softwareRenderers.begin(), softwareRenderers.end(),
                       [&name](const char* software) { return name.find(software) != std::string::npos; });
}

void chooseSceneGraph()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (openGLIsOnlySoftware())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace roadkiosk
