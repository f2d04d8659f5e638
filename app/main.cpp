#include "app/Timeline.h"
#include "nav/ScreenNavigator.h"
#include "stage/HeapArenas.h"
#include "stage/QtStage.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>

int main(int argc, char** argv)
{
    roadkiosk::limitHeapArenas();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("roadkiosk"));

    roadkiosk::QtStage stage({QGuiApplication::applicationDirPath(), true, true});
    const roadkiosk::ScreenCatalogue catalogue = roadkiosk::buildTimeline(ROADKIOSK_WEBSITE_ADDRESS);
    roadkiosk::ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    QObject::connect(&stage, &roadkiosk::QtStage::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    QQuickWindow& window = stage.window();
    window.resize(540, 960);
    // A kiosk runs full screen; F11 gives a window for desktop use.
    QShortcut fullScreen(QKeySequence(Qt::Key_F11), &window);
    QObject::connect(&fullScreen, &QShortcut::activated, &window, [&window] {
        window.setVisibility(window.visibility() == QWindow::FullScreen ? QWindow::Windowed : QWindow::FullScreen);
    });
    window.showFullScreen();

    navigator.start();
    return QGuiApplication::exec();
}
