// The kiosk as app/main.cpp runs it, on the content folder given, with decodes that never end: it
// enters a photo screen, presses Exit once a decode has begun, and must end all the same.
#include "nav/ScreenNavigator.h"
#include "screens/Timeline.h"
#include "stage/HeapArenas.h"
#include "stage/QtStage.h"
#include "tools/driver/StageInspection.h"

#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// Shared by the held decodes and the poll in main; nothing ever notifies the condition.
struct NeverEnding {
    std::mutex mutex;
    std::condition_variable never;
    // Atomic because the poll reads it without taking the mutex.
    std::atomic<bool> begun = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER\n", argv[0]);
        return 2;
    }
    // Qt picks its platform plugin when the application object is constructed, so the variable has
    // to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    roadkiosk::limitHeapArenas();
    QGuiApplication application(argc, argv);

    roadkiosk::QtStage stage({QString::fromLocal8Bit(argv[1]), true, false});
    const roadkiosk::ScreenCatalogue catalogue = roadkiosk::buildTimeline("https://www.example.org/");
    roadkiosk::ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    // Queued, so quit runs from the event loop after the emitting call has returned.
    QObject::connect(&stage, &roadkiosk::QtStage::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const auto held = std::make_shared<NeverEnding>();
    stage.setPictureDecoder([held](std::string_view, const roadkiosk::PicturePlacement&) {
        std::unique_lock lock(held->mutex);
        held->begun = true;
        // The predicate stays false, so a spurious wakeup goes back to waiting. Waiting releases
        // the mutex, which lets further decodes come in and be held too.
        held->never.wait(lock, [] { return false; });
        return roadkiosk::PictureDecode{};
    });
    stage.window().show();

    navigator.start();
    navigator.showScreen({"ft1", "Scene 11"}, roadkiosk::NavMode::Play);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QQuickItem* exit = findControl(stage, QStringLiteral("BTX001"));
        // Until a decode has begun and the button exists, the next timeout tries again.
        if (!held->begun || !exit)
            return;
        // Stopped first, so the poll cannot press Exit a second time.
        poll.stop();
        std::printf("exit pressed while a decode is held\n");
        std::fflush(stdout);
        QMetaObject::invokeMethod(exit, "clicked");
    });
    poll.start(5);
    return QGuiApplication::exec();
}
