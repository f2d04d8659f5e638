// What the stage does with the screen a tap leaves, on the real stage with real pointer events: a
// screen left is off the stage at once and destroyed only after the next screen's frame, never seen
// or tapped meanwhile; a list page is kept on its own and shown again with its own entries only.
#include "screens/Timeline.h"
#include "stage/QuickItems.h"
#include "tests/support/Eventually.h"
#include "tests/support/StageVisits.h"
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

using namespace std::chrono_literals;

QString label(StageDriver& kiosk) { return kiosk.state()["label"].toString(); }

// Whether the object is gone once the deletions posted so far are carried out (the tests' event
// loop, turned by hand, does not carry them out itself).
bool goneOnceDeleted(const QPointer<QQuickItem>& item)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return item.isNull();
}

QImage freshlyShown(const QString& label, const QString& scene)
{
    StageDriver fresh(ROADKIOSK_SAMPLE_CONTENT);
    show(fresh, label, scene);
    return fresh.stage().window().grabWindow();
}

// The data sheet and the animation, each left for the menu by its home button: until the menu's
// frame is shown the screen left still exists, but hidden and off the window, so a tap where the
// sheet's FOTO was is the menu's (its SITUS WEB tile lies there), never the photos; after that frame
// it is gone, and the menu looks as one shown straight away.
TEST(ScreensLeftOnStage, AScreenLeftIsNeitherSeenNorTappedAndGoesAfterTheNextScreensFrame)
{
    const QImage menu = freshlyShown("menu", "Scene 2");
    const struct {
        const char* label;
        const char* scene;
        const char* home;
        const char* leftButton;      // a button of the screen left, tapped before the menu's frame
        const char* menuButtonThere; // where the menu's tile at that point leads
    } cases[] = {{"rs1", "Scene 4", "BTH001", "BTFT4001", "situs1"}, {"anime", "Scene 9", "BTH9A", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
        show(kiosk, c.label, c.scene);
        QPointer<QQuickItem> left = kiosk.stage().shownContent();
        ASSERT_FALSE(left.isNull());
        const QPoint leftButton = c.leftButton ? centreOf(kiosk, c.leftButton) : QPoint();
        QQuickWindow& window = kiosk.stage().window();
        int frames = 0;
        bool leftAliveAtTheFirstFrame = false;
        const auto watch = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
            if (frames++ == 0)
                leftAliveAtTheFirstFrame = !left.isNull();
        });

        // The tap's own path, the control's clicked signal, without turning the event loop.
        QQuickItem* home = findControl(kiosk.stage(), c.home);
        ASSERT_NE(home, nullptr);
        QMetaObject::invokeMethod(home, "clicked");
        ASSERT_EQ(label(kiosk), "menu");
        // What the event loop carries out before it draws the menu does not destroy the sheet yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(left.isNull()) << "destroyed in the tap";
        EXPECT_FALSE(left->isVisible());
        EXPECT_EQ(left->window(), nullptr);
        EXPECT_NE(kiosk.stage().shownContent(), left.data());
        if (c.leftButton) {
            kiosk.letTimePass(1s);
            QTest::mouseClick(&window, Qt::LeftButton, {}, leftButton);
            EXPECT_EQ(label(kiosk), c.menuButtonThere);
        }

        ASSERT_TRUE(eventually([&] { return frames > 0 && goneOnceDeleted(left); })) << frames;
        EXPECT_TRUE(leftAliveAtTheFirstFrame);
        QObject::disconnect(watch);
        ASSERT_EQ(kiosk.run("settle"), QString());
        if (!c.leftButton) {
            EXPECT_EQ(label(kiosk), "menu");
            EXPECT_EQ(pixelsApart(window.grabWindow(), menu), 0);
        }
    }
}

// A screen left and a screen change right after it, before any frame: both left screens go, and
// the one shown is the last one's.
TEST(ScreensLeftOnStage, TwoChangesBeforeAFrameLeaveOnlyTheLastScreen)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    show(kiosk, "rs1", "Scene 4");
    QPointer<QQuickItem> sheet = kiosk.stage().shownContent();
    QMetaObject::invokeMethod(findControl(kiosk.stage(), "BTFT4001"), "clicked");
    ASSERT_EQ(label(kiosk), "ft1");
    QPointer<QQuickItem> photos = kiosk.stage().shownContent();
    QQuickItem* back = findControl(kiosk.stage(), "BTIN11001");
    ASSERT_NE(back, nullptr);
    QMetaObject::invokeMethod(back, "clicked");
    ASSERT_EQ(label(kiosk), "rs1");
    ASSERT_TRUE(eventually([&] { return goneOnceDeleted(sheet) && goneOnceDeleted(photos); }));
    ASSERT_EQ(kiosk.run("settle"), QString());
    EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "001.");
    EXPECT_EQ(pixelsApart(kiosk.stage().window().grabWindow(), freshlyShown("rs1", "Scene 4")), 0);
}

// The corridor list's first page, its second, and back and forth with the pages' own buttons, the pages made
// in the taps or all made ahead before: each page is the instance first shown, shows its own
// entries and none of the other page's, looks as the page made anew does, and its entries lead to
// their rows.
TEST(KeptListPagesOnStage, EachCorridorPageIsKeptOnItsOwnAndShowsOnlyItsOwnEntries)
{
    const struct {
        const char* tile;
        const char* first;
        const char* next;
        const char* second;
        const char* previous;
        const char* scene;
        const char* onFirst;
        const char* onSecond; // or none
        const char* leadsTo;  // where the entry on the first page leads
    } lists[] = {
        {"BT1", "ruaslintim", "N1", "ruaslintengj", "F2", "Scene 3", "BTR1", "BTR11", "rs1"},
    };
    for (const auto& list : lists)
    for (const bool madeAhead : {false, true}) {
        SCOPED_TRACE(list.first);
        SCOPED_TRACE(madeAhead ? "every page made ahead" : "made in the taps");
        const QImage firstMadeAnew = freshlyShown(list.first, list.scene);
        const QImage secondMadeAnew = freshlyShown(list.second, list.scene);
        StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE), madeAhead);
        show(kiosk, "menu", "Scene 2");
        if (madeAhead) {
            ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
        }
        tap(kiosk, list.tile);
        ASSERT_EQ(label(kiosk), list.first);
        const QQuickItem* firstPage = kiosk.stage().shownContent();
        tap(kiosk, list.next);
        ASSERT_EQ(label(kiosk), list.second);
        const QQuickItem* secondPage = kiosk.stage().shownContent();
        ASSERT_NE(secondPage, firstPage);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            tap(kiosk, list.previous);
            ASSERT_EQ(label(kiosk), list.first);
            EXPECT_EQ(kiosk.stage().shownContent(), firstPage);
            EXPECT_NE(findControl(kiosk.stage(), list.onFirst), nullptr);
            if (list.onSecond) {
                EXPECT_EQ(findControl(kiosk.stage(), list.onSecond), nullptr);
            }
            EXPECT_EQ(pixelsApart(kiosk.stage().window().grabWindow(), firstMadeAnew), 0);

            tap(kiosk, list.next);
            ASSERT_EQ(label(kiosk), list.second);
            EXPECT_EQ(kiosk.stage().shownContent(), secondPage);
            EXPECT_EQ(findControl(kiosk.stage(), list.onFirst), nullptr);
            if (list.onSecond) {
                EXPECT_NE(findControl(kiosk.stage(), list.onSecond), nullptr);
            }
            EXPECT_EQ(pixelsApart(kiosk.stage().window().grabWindow(), secondMadeAnew), 0);
        }
        tap(kiosk, list.previous);
        tap(kiosk, list.onFirst);
        EXPECT_EQ(label(kiosk), list.leadsTo);
    }
}

// The corridor list's first page, visited from the menu while it is being made ahead: the visit
// finishes that one, and it is the page shown, the only one of its values the stage holds, with
// its own entries.
TEST(KeptListPagesOnStage, APageVisitedWhileBeingMadeAheadIsFinishedAndNotMadeAgain)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE), true);
    show(kiosk, "menu", "Scene 2");
    const auto pageOf = [](const QObject* item) { return item->property("page").toInt(); };
    const auto makingFirstPage = [&] {
        const auto making = kiosk.stage().keptBeingMadeAhead();
        return making && making->first == "CorridorListPage" && making->second.value("page").toInt() == 1;
    };
    // One turn of the event loop at a time, so that the page is caught while being made.
    QElapsedTimer waited;
    waited.start();
    while (!makingFirstPage() && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(makingFirstPage());

    kiosk.letTimePass(std::chrono::seconds(1));
    QTest::mouseClick(&kiosk.stage().window(), Qt::LeftButton, {}, centreOf(kiosk, "BT1"));
    ASSERT_EQ(label(kiosk), "ruaslintim");
    EXPECT_FALSE(makingFirstPage()) << "the page being made ahead was not finished for the visit";
    QPointer<QQuickItem> shown = kiosk.stage().shownContent();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pageOf(shown), 1);
    ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
    ASSERT_EQ(kiosk.run("settle"), QString());
    int firstPages = 0;
    for (const QQuickItem* item : shown->parentItem()->childItems())
        if (isMadeFrom(item, "CorridorListPage") && pageOf(item) == 1)
            ++firstPages;
    EXPECT_EQ(firstPages, 1);
    EXPECT_EQ(kiosk.stage().shownContent(), shown.data());
    EXPECT_NE(findControl(kiosk.stage(), "BTR1"), nullptr);
    EXPECT_EQ(findControl(kiosk.stage(), "BTR11"), nullptr);
}

} // namespace
} // namespace roadkiosk::testing
