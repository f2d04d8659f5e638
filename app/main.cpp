#include "app/Timeline.h"
#include "nav/ScreenNavigator.h"
#include "stage/FaultReport.h"
#include "stage/HeapArenas.h"
#include "stage/KioskWindow.h"
#include "stage/QtStage.h"
#include "stage/RendererChoice.h"
#include "stage/Watchdog.h"

#include <QGuiApplication>

#include <cstring>
#include <set>
#include <string>

namespace {

// The kiosk session's unit passes --kiosk; by hand the program runs as a desktop program.
roadkiosk::Session sessionOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--kiosk") == 0)
            return roadkiosk::Session::Kiosk;
    return roadkiosk::Session::Desktop;
}

// A screen content that cannot be made leaves its screens empty: found at start, not by a visitor.
QString firstContentError(roadkiosk::QtStage& stage, const roadkiosk::ScreenCatalogue& catalogue)
{
    std::set<std::string> components;
    for (const roadkiosk::Position& position : catalogue.positions())
        if (components.insert(position.content.component).second)
            if (QString error = stage.contentError(position.content.component); !error.isEmpty())
                return error;
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    roadkiosk::keepMessagesUntilFatal();
    roadkiosk::limitHeapArenas();
    const roadkiosk::Session session = sessionOf(argc, argv);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("roadkiosk"));
    if (!QGuiApplication::primaryScreen())
        roadkiosk::endOnFault(QStringLiteral("no screen to show the kiosk on"));
    roadkiosk::chooseSceneGraph();

    // In the kiosk session the website button opens nothing: a browser is a door to the machine.
    roadkiosk::QtStage stage({QGuiApplication::applicationDirPath(), true, session == roadkiosk::Session::Desktop});
    const roadkiosk::ScreenCatalogue catalogue = roadkiosk::buildTimeline(
        ROADKIOSK_WEBSITE_ADDRESS, session == roadkiosk::Session::Desktop ? roadkiosk::WebsiteOpening::InBrowser
                                                                          : roadkiosk::WebsiteOpening::OnPhonesOnly);
    if (const QString error = firstContentError(stage, catalogue); !error.isEmpty())
        roadkiosk::endOnFault(error);
    roadkiosk::ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    QObject::connect(&stage, &roadkiosk::QtStage::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    roadkiosk::Watchdog watchdog;
    watchdog.readyOnceRested(stage.window(), [&navigator] { return !navigator.playing(); });
    roadkiosk::KioskWindow window(stage.window(), session);
    window.show();
    navigator.start();
    return QGuiApplication::exec();
}
