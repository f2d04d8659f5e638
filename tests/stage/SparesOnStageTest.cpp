// Screens made ahead in idle time (spares), on the real stage with real pointer events: a spare
// shows what a screen made in the tap shows, never another row's values or controls, and takes
// each tap once.
#include "screens/Timeline.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/Eventually.h"
#include "tests/support/StageVisits.h"
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

using namespace std::chrono_literals;

// Each costly screen: a spare made before any visit (with the timeline's first row's values), or
// with a visited row's, shown for another row, against that other row's screen made in the tap,
// both with their files read and pictures decoded.
TEST(SparesOnStage, ASpareGivenAnotherRowShowsWhatTheScreenMadeInTheTapShows)
{
    const struct {
        const char* component;
        const char* scene;
        const char* madeWith;
        const char* shown;
    } screens[] = {
        {"SectionInfoScreen", "Scene 4", "rs1", "rs11"},     {"SectionPhotoScreen", "Scene 11", "ft1", "ft8"},
        {"SectionMapScreen", "Scene 12", "pt1", "pt3"},      {"SectionSurveyScreen", "Scene 13", "sv1", "sv3"},
        {"BridgeInfoScreen", "Scene 16", "jb001001", "jb001006"},
        {"BridgePhotoPage", "Scene 17", "fta001001", "ftb001006"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.shown);
        StageDriver madeInTheTap(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE), false);
        show(madeInTheTap, screen.shown, screen.scene);
        EXPECT_EQ(madeInTheTap.stage().spareOf(screen.component), nullptr);
        const QImage expected = madeInTheTap.stage().window().grabWindow();
        const QJsonObject expectedState = madeInTheTap.state();

        // The spare made before any visit, and the one made with another row's.
        for (const bool visitedBefore : {false, true}) {
            SCOPED_TRACE(visitedBefore ? screen.madeWith : "no visit before");
            StageDriver spared(ROADKIOSK_SAMPLE_CONTENT);
            if (visitedBefore)
                show(spared, screen.madeWith, screen.scene);
            ASSERT_TRUE(eventually([&] { return spared.stage().sparesPending() == 0; }));
            const QQuickItem* spare = spared.stage().spareOf(screen.component);
            ASSERT_NE(spare, nullptr);
            ASSERT_NE(spare, spared.stage().shownContent());
            show(spared, screen.shown, screen.scene);
            EXPECT_EQ(spared.stage().shownContent(), spare);
            const QJsonObject state = spared.state();
            for (const char* part : {"fields", "wired"})
                EXPECT_EQ(state[part].toVariant(), expectedState[part].toVariant()) << part;
            // A screen reached by `show` leaves the last one's pictures under its own: the top ones count.
            const QVariantList pictures = state["pictures"].toArray().toVariantList();
            const QVariantList expectedPictures = expectedState["pictures"].toArray().toVariantList();
            ASSERT_GE(pictures.size(), expectedPictures.size());
            EXPECT_EQ(pictures.mid(pictures.size() - expectedPictures.size()), expectedPictures);
            EXPECT_EQ(pixelsApart(spared.stage().window().grabWindow(), expected), 0);
        }
    }
}

// Section 011's sheet taken from the spare made with section 001's values (its sheet visited and
// filled from its file first, or never visited: the first spare is made with the timeline's first
// row, 001) while 011's file is broken, then missing: 011's fields keep their made values, none of
// 001's controls is there, and its own buttons lead where its row says.
TEST(SparesOnStage, ASpareNeverShowsAnotherRowsValuesOrControls)
{
    for (const bool visitedFirst : {true, false})
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "broken");
        SCOPED_TRACE(visitedFirst ? "001 visited first" : "no visit before");
        ContentFolder content;
        if (missing)
            std::filesystem::remove(content / "FXML/LINTENGJAMBI.xml");
        else
            content.write("FXML/LINTENGJAMBI.xml", "<data><inforuas><namaruas>TELUK");
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        if (visitedFirst) {
            show(kiosk, "rs1", "Scene 4");
            ASSERT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "001.");
        } else {
            show(kiosk, "menu", "Scene 2");
        }
        ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
        const QQuickItem* spare = kiosk.stage().spareOf("SectionInfoScreen");
        ASSERT_NE(spare, nullptr);

        show(kiosk, "rs11", "Scene 4");
        ASSERT_EQ(kiosk.stage().shownContent(), spare);
        const QJsonObject fields = kiosk.state()["fields"].toObject();
        EXPECT_EQ(fields.size(), 16);
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            EXPECT_TRUE(field.key().endsWith("011") || field.key().endsWith("011A") || field.key().endsWith("011B"))
                << field.key().toStdString();
            EXPECT_EQ(field.value().toString(), "-") << field.key().toStdString();
        }
        for (const char* other : {"F001", "BTFT4001", "BTPT4001", "BTS4001", "T4N001"})
            EXPECT_EQ(findControl(kiosk.stage(), other), nullptr) << other;
        tap(kiosk, "F011");
        EXPECT_EQ(kiosk.state()["label"].toString(), "ruaslintengj");
    }
}

// A timeline whose first sheet row hands its screen a value (a subtitle) that the other rows do not
// set: the spare made with that row's values would keep the subtitle on another row's sheet, so
// section 011's sheet is made in the tap instead, without it, and the next spare is made with 011's
// values, which section 001's visit then takes and gives its subtitle.
TEST(SparesOnStage, ASpareMadeWithAValueTheVisitDoesNotSetIsNotUsed)
{
    ScreenCatalogue timeline;
    const ScreenCatalogue sample = buildTimeline(ROADKIOSK_WEBSITE);
    for (Position position : sample.positions()) {
        if (position.label == "rs1" && position.scene == "Scene 4")
            position.content.properties.push_back({"subtitle", std::string("ONLY ON 001")});
        timeline.append(std::move(position));
    }
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT, std::move(timeline));
    show(kiosk, "menu", "Scene 2");
    ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
    QPointer<const QQuickItem> spare = kiosk.stage().spareOf("SectionInfoScreen");
    ASSERT_NE(spare, nullptr);
    ASSERT_EQ(spare->property("subtitle").toString(), "ONLY ON 001");

    show(kiosk, "rs11", "Scene 4");
    EXPECT_NE(kiosk.stage().shownContent(), spare);
    EXPECT_EQ(kiosk.stage().shownContent()->property("subtitle").toString(), QString());
    EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N011"].toString(), "011.");
    EXPECT_EQ(findControl(kiosk.stage(), "BTFT4001"), nullptr);

    ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
    // The refused spare gave way to one made with 011's values.
    EXPECT_TRUE(spare.isNull());
    const QQuickItem* spareOf011 = kiosk.stage().spareOf("SectionInfoScreen");
    ASSERT_NE(spareOf011, nullptr);
    EXPECT_EQ(spareOf011->property("subtitle").toString(), QString());
    show(kiosk, "rs1", "Scene 4");
    EXPECT_EQ(kiosk.stage().shownContent(), spareOf011);
    EXPECT_EQ(kiosk.stage().shownContent()->property("subtitle").toString(), "ONLY ON 001");
    EXPECT_EQ(kiosk.state()["fields"].toObject()["T4N001"].toString(), "001.");
}

// The spare for the sheet is being made while a visitor holds a button and lets go: the tap acts
// once, and the spare is made all the same once the finger is up. A double tap onto a screen taken
// from a spare is taken once, as onto one made in the tap.
TEST(SparesOnStage, TapsWhileASpareIsMadeAndOntoOneAreEachTakenOnce)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    show(kiosk, "rs1", "Scene 4");
    show(kiosk, "situs1", "Scene 14");
    ASSERT_GT(kiosk.stage().sparesPending(), 0);
    QQuickWindow& window = kiosk.stage().window();
    for (int press = 1; press <= 3; ++press) {
        kiosk.letTimePass(1s);
        const QPoint at = centreOf(kiosk, "BTW14");
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        for (int turn = 0; turn < 10; ++turn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(2);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(kiosk.stage().openedAddresses().size(), static_cast<std::size_t>(press));
        EXPECT_EQ(kiosk.state()["label"].toString(), "situs1");
    }
    ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));
    const QQuickItem* spare = kiosk.stage().spareOf("SectionInfoScreen");
    ASSERT_NE(spare, nullptr);

    // The sheet's photo screen, then a double tap on its DATA RUAS: the sheet comes from the spare,
    // and the second tap lands on nothing.
    show(kiosk, "ft1", "Scene 11");
    kiosk.letTimePass(1s);
    const QPoint dataSheet = centreOf(kiosk, "BTIN11001");
    QTest::mouseClick(&window, Qt::LeftButton, {}, dataSheet);
    QTest::mouseClick(&window, Qt::LeftButton, {}, dataSheet, 80);
    ASSERT_EQ(kiosk.run("settle"), QString());
    EXPECT_EQ(kiosk.state()["label"].toString(), "rs1");
    EXPECT_EQ(kiosk.stage().shownContent(), spare);
}

// The items of one screen content on the stage, shown or waiting.
QList<QQuickItem*> madeOf(StageDriver& kiosk, const char* component)
{
    QList<QQuickItem*> made;
    for (QQuickItem* item : kiosk.stage().window().contentItem()->findChildren<QQuickItem*>())
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(component)))
            made.push_back(item);
    return made;
}

// The animation's spare waits still, hidden, and runs from the moment it is shown; the summary is
// made ahead and kept, and shows what the one made in the tap shows.
TEST(SparesOnStage, TheAnimationsSpareRunsOnlyOnceShownAndTheSummaryIsMadeAhead)
{
    StageDriver madeInTheTap(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE), false);
    show(madeInTheTap, "datakondisi", "Scene 15");
    const QImage summary = madeInTheTap.stage().window().grabWindow();
    const QJsonObject summaryState = madeInTheTap.state();

    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    show(kiosk, "rs1", "Scene 4");
    ASSERT_TRUE(eventually([&] { return kiosk.stage().sparesPending() == 0; }));

    const QQuickItem* spare = kiosk.stage().spareOf("Animation");
    ASSERT_NE(spare, nullptr);
    const QList<QQuickItem*> vehicles = madeOf(kiosk, "RoadAnimVehicle");
    ASSERT_FALSE(vehicles.isEmpty());
    std::vector<qreal> waiting;
    for (const QQuickItem* vehicle : vehicles)
        waiting.push_back(vehicle->x());
    QTest::qWait(300);
    for (std::size_t index = 0; index < waiting.size(); ++index)
        EXPECT_EQ(vehicles[static_cast<qsizetype>(index)]->x(), waiting[index]) << "moved while it waited";

    show(kiosk, "anime", "Scene 9");
    ASSERT_EQ(kiosk.stage().shownContent(), spare);
    QTest::qWait(300);
    int moved = 0;
    for (std::size_t index = 0; index < waiting.size(); ++index)
        moved += vehicles[static_cast<qsizetype>(index)]->x() != waiting[index];
    EXPECT_EQ(static_cast<std::size_t>(moved), waiting.size()) << "still once shown";

    const QList<QQuickItem*> summariesAhead = madeOf(kiosk, "RoadConditionSummary");
    ASSERT_EQ(summariesAhead.size(), 1);
    show(kiosk, "datakondisi", "Scene 15");
    EXPECT_EQ(kiosk.stage().shownContent(), summariesAhead.front());
    EXPECT_EQ(kiosk.state()["fields"].toVariant(), summaryState["fields"].toVariant());
    EXPECT_EQ(kiosk.state()["wired"].toVariant(), summaryState["wired"].toVariant());
    EXPECT_EQ(pixelsApart(kiosk.stage().window().grabWindow(), summary), 0);
}

} // namespace
} // namespace roadkiosk::testing
