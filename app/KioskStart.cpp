#include "app/KioskStart.h"

#include "app/IdleReturn.h"
#include "app/VisitKeeping.h"
#include "screens/ScreenLabels.h"
#include "screens/Timeline.h"
#include "stage/FaultReport.h"
#include "stage/Lifecycle.h"
#include "stage/NewProgramHandover.h"
#include "stage/RendererChoice.h"
#include "stage/ShownScreenNote.h"
#include "stage/Watchdog.h"

#include <QGuiApplication>
#include <QTimer>

#include <set>
#include <string>
#include <utility>

namespace roadkiosk {

namespace {

// A screen content that cannot be made leaves its screens empty: found at start, not by a visitor.
QString firstContentError(QtStage& stage, const ScreenCatalogue& catalogue)
{
    std::set<std::string> components;
    for (const Position& position : catalogue.positions())
        if (components.insert(position.content.component).second)
            if (QString error = stage.contentError(position.content.component); !error.isEmpty())
                return error;
    return {};
}

// In the kiosk session the website button opens nothing: a browser is a door to the machine.
WebsiteOpening websiteOpeningIn(Session session)
{
    return session == Session::Desktop ? WebsiteOpening::InBrowser : WebsiteOpening::OnPhonesOnly;
}

} // namespace

std::shared_future<ScreenCatalogue> timelineAhead(Session session, std::string_view websiteAddress)
{
    return std::async(std::launch::async, buildTimeline, websiteAddress, websiteOpeningIn(session)).share();
}

int runKiosk(const KioskStart& start, const std::function<void(QtStage&, const ScreenNavigator&)>& beforeShow)
{
    if (!QGuiApplication::primaryScreen())
        endOnFault(QStringLiteral("no screen to show the kiosk on"));
    chooseSceneGraph();

    QtStage stage({start.contentFolder, true, start.session == Session::Desktop});
    const ScreenCatalogue builtHere =
        start.timeline.valid() ? ScreenCatalogue{} : buildTimeline(start.websiteAddress, websiteOpeningIn(start.session));
    const ScreenCatalogue& catalogue = start.timeline.valid() ? start.timeline.get() : builtHere;
    ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    returnToTheMenuWhenIdle(stage, navigator, start.idleReturn);
    QObject::connect(&stage, &QtStage::programEnded, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);

    Watchdog watchdog;
    watchdog.readyOnceRested(stage.window(), [&navigator] { return !navigator.playing(); });
    NewProgramHandover handover(qEnvironmentVariable("ROADKIOSK_NEW_PROGRAM"), [&navigator] {
        return !navigator.playing() && navigator.currentPosition().label == mainMenuScreen().label;
    }, [] { QCoreApplication::quit(); });
    // Every screen's content is made once at start, so that one that cannot be made is found then,
    // not by a visitor; just after the first frame, which need not wait for it (or after a second,
    // should no frame be drawn).
    bool contentsChecked = false;
    QMetaObject::Connection afterFirstFrame;
    const auto checkContents = [&] {
        QObject::disconnect(afterFirstFrame);
        if (std::exchange(contentsChecked, true))
            return;
        if (start.afterFirstFrame)
            start.afterFirstFrame();
        if (const QString error = firstContentError(stage, catalogue); !error.isEmpty())
            endOnFault(error);
    };
    afterFirstFrame = QObject::connect(&stage.window(), &QQuickWindow::frameSwapped, &stage, checkContents,
                                       Qt::QueuedConnection);
    QTimer::singleShot(1000, &stage, checkContents);
    ShownScreenNote shownScreen(qEnvironmentVariable("ROADKIOSK_SHOWN_SCREEN"), stage.window(), navigator);
    KioskWindow window(stage.window(), start.session);
    // The session's state folder (StateDirectory=); the first, should systemd name several.
    VisitKeeping visits(qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0), stage.window(),
                        navigator);
    if (start.session == Session::Kiosk)
        sayStarted(start.contentFolder);
    if (beforeShow)
        beforeShow(stage, navigator);
    window.show();
    navigator.start();
    return QGuiApplication::exec();
}

} // namespace roadkiosk
