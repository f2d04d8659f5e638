#include "app/KioskSettings.h"
#include "app/KioskStart.h"
#include "stage/FaultReport.h"
#include "stage/HeapArenas.h"
#include "stage/OpenGLDevices.h"

#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace {

// The kiosk session's unit passes --kiosk; by hand the program runs as a desktop program.
roadkiosk::Session sessionOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--kiosk") == 0)
            return roadkiosk::Session::Kiosk;
    return roadkiosk::Session::Desktop;
}

bool hasOption(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

// For the kiosk session's launcher, before any compositor runs: whether a graphics device draws
// OpenGL in hardware, so that the compositor and the kiosk choose the same kind of renderer.
int printRenderer()
{
    if (const auto renderer = roadkiosk::hardwareOpenGLRenderer())
        std::printf("opengl %s\n", renderer->c_str());
    else
        std::printf("software\n");
    return 0;
}

// The settings: the package's defaults, and over them the operator's file or the one
// --settings FILE names in its place, and what an older kiosk's drop-in set in the unit's
// environment. What cannot be used is named once, for the journal; the kiosk starts all the same.
roadkiosk::KioskSettings settingsOf(int argc, char** argv)
{
    roadkiosk::SettingsFiles files;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--settings") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "roadkiosk: --settings names no file; the built-in settings are used\n");
                return {};
            }
            files.operatorSettings = QString::fromLocal8Bit(argv[++i]);
            files.operatorNamed = true;
        }
    roadkiosk::SettingsReading reading = roadkiosk::readKioskSettings(files);
    roadkiosk::takeOlderQuarterTurns(reading, qgetenv("ROADKIOSK_QUARTER_TURNS"));
    for (const QString& problem : reading.problems)
        std::fprintf(stderr, "roadkiosk: %s\n", qUtf8Printable(problem));
    return reading.settings;
}

// For the kiosk session's launcher: cage's options for the settings, one per line. The launcher
// leaves this run's words aside; the kiosk itself names what it cannot use, once.
int printCompositorOptions(const roadkiosk::KioskSettings& settings)
{
    for (const QString& option : roadkiosk::compositorOptions(settings))
        std::printf("%s\n", qUtf8Printable(option));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (hasOption(argc, argv, "--probe-renderer"))
        return printRenderer();
    if (hasOption(argc, argv, "--compositor-options"))
        return printCompositorOptions(settingsOf(argc, argv));
    roadkiosk::keepMessagesUntilFatal();
    roadkiosk::limitHeapArenas();
    const roadkiosk::Session session = sessionOf(argc, argv);
    const roadkiosk::KioskSettings settings = settingsOf(argc, argv);
    const std::string websiteAddress = settings.websiteAddress.toStdString();
    // Fontconfig reads its files (some sixty, and its caches) on a thread of its own once the first
    // frame is shown: that frame draws no text, and the first text made after it (the spares', the
    // introduction's titles) would otherwise wait for them on the interface thread. Before the
    // first frame the thread would only take a core from the start.
    std::jthread fontConfiguration;
    // While the application connects to the display and loads its plugins, the timeline is built.
    std::shared_future<roadkiosk::ScreenCatalogue> timeline = roadkiosk::timelineAhead(session, websiteAddress);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("roadkiosk"));
    return roadkiosk::runKiosk({QGuiApplication::applicationDirPath(), session, websiteAddress, settings.idleReturn,
                                std::move(timeline),
                                [&fontConfiguration] { fontConfiguration = std::jthread([] { FcInit(); }); }});
}
