#include "stage/QuickItems.h"
#include "tools/driver/StageDriver.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

void allArtOf(QQuickItem* item, std::vector<QQuickItem*>& found)
{
    if (isMadeFrom(item, "StaticArt_QMLTYPE"))
        found.push_back(item);
    for (QQuickItem* child : item->childItems())
        allArtOf(child, found);
}

// The built-in art on the shown screen, by its name.
std::map<QString, QQuickItem*> artShown(StageDriver& kiosk)
{
    std::vector<QQuickItem*> found;
    if (QQuickItem* shown = kiosk.stage().shownContent())
        allArtOf(shown, found);
    std::map<QString, QQuickItem*> byName;
    for (QQuickItem* art : found)
        byName[art->property("name").toString()] = art;
    return byName;
}

// True where the art shows the image drawn of it, not its live drawing.
bool shownAsImage(const QQuickItem* art)
{
    for (const QQuickItem* child : art->childItems())
        if (isMadeFrom(child, "QQuickImage"))
            return child->property("status").toInt() == 1 && child->implicitWidth() > 1; // Image.Ready, drawn
    return false;
}

QImage grabbed(QQuickItem* item)
{
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
    bool ready = false;
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    QElapsedTimer waited;
    waited.start();
    while (!ready && waited.elapsed() < 5000)
        QTest::qWait(5);
    return ready ? grab->image().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The largest difference of one colour channel between the two pictures, 256 where their sizes differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            largest = std::max({largest, std::abs(qRed(p[column]) - qRed(q[column])),
                                std::abs(qGreen(p[column]) - qGreen(q[column])),
                                std::abs(qBlue(p[column]) - qBlue(q[column]))});
    }
    return largest;
}

// Shows the screen again and again, with the menu between, until its art is shown as images.
bool waitForTheImages(StageDriver& kiosk, const QString& show)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 15000) {
        kiosk.run("show menu \"Scene 2\" stop");
        QTest::qWait(100);
        kiosk.run(show);
        const auto art = artShown(kiosk);
        if (!art.empty() && std::all_of(art.begin(), art.end(), [](const auto& a) { return shownAsImage(a.second); }))
            return true;
    }
    return false;
}

// Drawn live at once after the start, and as the image drawn of it ahead once the stage has had
// its idle moments: the visitor sees the same picture either way.
TEST(StaticArtOnStage, TheMapAndTheAnimationLookTheSameFromTheImageDrawnAheadAsDrawnLive)
{
    struct Screen {
        const char* show;
        std::vector<QString> art;
        bool stands; // nothing on the screen moves by itself: the whole screen is compared
    };
    const std::vector<Screen> screens = {
        {"show peta10 \"Scene 5\" stop", {"OverviewMapArt", "OverviewMapLegendArt"}, true},
        {"show anime \"Scene 9\" stop", {"RoadAnimationStarsArt", "RoadAnimationHillsArt", "RoadAnimationHillsShadeArt", "RoadAnimationLandArt",
                                       "RoadAnimationWindowsArt", "RoadAnimationRailingArt"}, false},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.show);
        StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
        ASSERT_TRUE(kiosk.run(screen.show).isEmpty());
        const auto live = artShown(kiosk);
        ASSERT_EQ(live.size(), screen.art.size());
        std::map<QString, QImage> drawnLive;
        for (const QString& name : screen.art) {
            ASSERT_TRUE(live.count(name)) << name.toStdString();
            EXPECT_FALSE(shownAsImage(live.at(name))) << name.toStdString() << ": not drawn yet at the start";
            drawnLive[name] = grabbed(live.at(name));
        }
        const QImage wholeLive = kiosk.stage().window().grabWindow();

        ASSERT_TRUE(waitForTheImages(kiosk, screen.show)) << "the art is drawn ahead within seconds";
        const auto fromImages = artShown(kiosk);
        for (const QString& name : screen.art) {
            SCOPED_TRACE(name.toStdString());
            // Rounding in the blend of a plate that lets the map show through: at most a level.
            EXPECT_LE(largestDifference(grabbed(fromImages.at(name)), drawnLive[name]), 1);
        }
        if (screen.stands) {
            EXPECT_LE(largestDifference(kiosk.stage().window().grabWindow(), wholeLive), 1);
        }
    }
}

// The art is made and drawn in the stage's own window while a visitor looks at another screen:
// none of it is ever seen there, in any frame while it is drawn.
TEST(StaticArtOnStage, TheArtDrawnAheadIsNeverSeenOnTheScreenShown)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    ASSERT_TRUE(kiosk.run("show menu \"Scene 2\" stop").isEmpty());
    QQuickWindow& window = kiosk.stage().window();
    const QImage menu = window.grabWindow();
    int frames = 0;
    int differing = 0;
    bool looking = false;
    QObject watch;
    // Each frame is looked at as it was drawn, before anything made for it is let go.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &watch, [&] {
        if (looking)
            return;
        looking = true;
        ++frames;
        // The menu's title fits its width by choosing its size over its first frames, by a few
        // levels; art seen would differ by far more.
        if (largestDifference(window.grabWindow(), menu) > 32)
            ++differing;
        looking = false;
    });
    window.update();
    QTest::qWait(4000);
    QObject::disconnect(&window, nullptr, &watch, nullptr);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(differing, 0) << "of " << frames << " frames";
    EXPECT_TRUE(waitForTheImages(kiosk, "show peta10 \"Scene 5\" stop")) << "the art was drawn meanwhile";
}

} // namespace
} // namespace roadkiosk::testing
