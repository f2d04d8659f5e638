// Taps as visitors make them, with real pointer events on the real stage: double taps, bouncing
// fingers, a deliberate second tap, and the return to the menu of a kiosk nobody touches.
#include "app/IdleReturn.h"
#include "screens/Timeline.h"
#include "stage/QuickItems.h"
#include "tests/support/Eventually.h"
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

using namespace std::chrono_literals;

struct TapsOnStage : ::testing::Test {
    StageDriver kiosk{ROADKIOSK_SAMPLE_CONTENT};
    QPointingDevice* touchScreen = QTest::createTouchDevice();

    QQuickWindow& window() { return kiosk.stage().window(); }
    QString label() { return kiosk.state()["label"].toString(); }
    void show(const QString& command)
    {
        ASSERT_TRUE(kiosk.run(command).isEmpty()) << command.toStdString();
        ASSERT_TRUE(kiosk.run("settle").isEmpty());
    }
    QPoint centreOf(const QString& id)
    {
        QQuickItem* control = findControl(kiosk.stage(), id);
        EXPECT_NE(control, nullptr) << id.toStdString();
        if (!control)
            return {};
        return control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint();
    }
    bool lies(const QString& id, QPoint point)
    {
        QQuickItem* control = findControl(kiosk.stage(), id);
        return control && control->contains(control->mapFromScene(point));
    }
    void mouseTap(QPoint at) { QTest::mouseClick(&window(), Qt::LeftButton, {}, at); }
    void fingerTap(QPoint at)
    {
        QTest::touchEvent(&window(), touchScreen).press(0, at);
        QTest::touchEvent(&window(), touchScreen).release(0, at);
    }
    bool eventually(const std::function<bool()>& condition) { return testing::eventually(condition); }
    void waitFor(std::chrono::milliseconds time)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < time.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// The second tap of each lands where the first did, on a button of the screen the first opened,
// which a double tap used to act on: section 003's data sheet under RUAS JALAN, the data sheet's
// own DATA RUAS under its FOTO.
TEST_F(TapsOnStage, TheSecondTapOfADoubleTapIsNotTakenByTheNewScreen)
{
    enum class Hand { Mouse, MouseDoubleClick, Finger, BouncingFinger };
    struct Case {
        const char* name;
        const char* screen;
        const char* control;
        const char* opens;
        const char* underSecondTap; // the button at that point of the opened screen
        Hand hand;
        std::chrono::milliseconds gap; // from the screen change to the second tap
        // A finger's second tap lands a little apart: Qt itself takes a second touch close by,
        // on its own clock, for a double tap that no button here answers.
        QPoint apart;
    };
    const Case cases[] = {
        {"a mouse double tap on RUAS JALAN", "show menu \"Scene 2\" stop", "BT1", "ruaslintim", "BTR3", Hand::Mouse, 0ms, {}},
        {"a mouse double-click on RUAS JALAN", "show menu \"Scene 2\" stop", "BT1", "ruaslintim", "BTR3",
         Hand::MouseDoubleClick, 0ms, {}},
        {"a mouse double tap on FOTO, 300 ms apart", "show rs1 \"Scene 4\" play", "BTFT4001", "ft1", "BTIN11001",
         Hand::Mouse, 300ms, {}},
        {"a finger's double tap on RUAS JALAN, 250 ms apart", "show menu \"Scene 2\" stop", "BT1", "ruaslintim", "BTR3",
         Hand::Finger, 250ms, {60, 0}},
        {"a finger's double tap on FOTO", "show rs1 \"Scene 4\" play", "BTFT4001", "ft1", "BTIN11001", Hand::Finger,
         120ms, {60, 0}},
        {"a bouncing finger on FOTO", "show rs1 \"Scene 4\" play", "BTFT4001", "ft1", "BTIN11001",
         Hand::BouncingFinger, 30ms, {3, 2}},
    };
    for (const Case& c : cases) {
        show(c.screen);
        kiosk.letTimePass(1s);
        const QPoint at = centreOf(c.control);
        switch (c.hand) {
        case Hand::MouseDoubleClick:
            QTest::mouseDClick(&window(), Qt::LeftButton, {}, at);
            break;
        case Hand::Mouse:
            mouseTap(at);
            kiosk.letTimePass(c.gap);
            mouseTap(at);
            break;
        case Hand::Finger:
        case Hand::BouncingFinger:
            fingerTap(at);
            kiosk.letTimePass(c.gap);
            fingerTap(at + c.apart);
            break;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(label(), c.opens) << c.name;
        EXPECT_TRUE(lies(c.underSecondTap, at + c.apart)) << c.name << ": the second tap would have found "
                                                << c.underSecondTap;
        EXPECT_EQ(kiosk.run("settle"), QString()) << c.name;
        // A finger that comes down too soon is no tap, even when it lifts later.
        QTest::touchEvent(&window(), touchScreen).press(0, at);
        kiosk.letTimePass(1s);
        QTest::touchEvent(&window(), touchScreen).release(0, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(label(), c.opens) << c.name << ", then a finger that lands at once and lifts a second later";
    }
}

TEST_F(TapsOnStage, ADeliberateSecondTapAfterALookIsTaken)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds gap;
        bool finger;
    };
    const Case cases[] = {{"a mouse tap half a second later", 500ms, false},
                          {"a finger's tap half a second later", 500ms, true},
                          {"a finger's tap two seconds later", 2s, true}};
    for (const Case& c : cases) {
        show("show menu \"Scene 2\" stop");
        kiosk.letTimePass(1s);
        const QPoint at = centreOf("BT1");
        c.finger ? fingerTap(at) : mouseTap(at);
        ASSERT_EQ(label(), "ruaslintim") << c.name;
        kiosk.letTimePass(c.gap);
        const QPoint second = at + QPoint(60, 0); // apart, as in the double taps above
        ASSERT_TRUE(lies("BTR3", second));
        c.finger ? fingerTap(second) : mouseTap(second);
        ASSERT_EQ(kiosk.run("settle"), QString());
        EXPECT_EQ(label(), "rs3") << c.name;
    }
}

// The same, with no time but the real time passing: a visitor's pause of half a second.
TEST_F(TapsOnStage, ASecondTapHalfASecondLaterWorksOnTheRealClock)
{
    kiosk.stage().setClock(QtStage::steadyClock());
    show("show menu \"Scene 2\" stop");
    waitFor(500ms);
    mouseTap(centreOf("BT1"));
    ASSERT_EQ(label(), "ruaslintim");
    waitFor(500ms);
    mouseTap(centreOf("BTR3"));
    ASSERT_EQ(kiosk.run("settle"), QString());
    EXPECT_EQ(label(), "rs3");
}

// A visitor opens the overview map with a finger, may pinch it (as an X server hands a gesture
// over: one finger at a time, each finger's moves and lifts apart), then taps Exit with the mouse
// or a finger: the tap is taken.
TEST_F(TapsOnStage, ExitOnTheMapIsTakenAfterTheFingerThatOpenedItAndAPinch)
{
    enum class Hand { Mouse, Finger };
    struct Case {
        const char* name;
        bool openedByFinger;
        bool pinched;
        Hand exit;
    };
    const Case cases[] = {
        {"opened by a finger, Exit by the mouse", true, false, Hand::Mouse},
        {"opened by a finger, pinched, Exit by the mouse", true, true, Hand::Mouse},
        {"opened by a finger, pinched, Exit by a finger", true, true, Hand::Finger},
        {"opened by the mouse, pinched, Exit by the mouse", false, true, Hand::Mouse},
    };
    for (const Case& c : cases) {
        StageDriver map(ROADKIOSK_SAMPLE_CONTENT);
        QQuickWindow& window = map.stage().window();
        ASSERT_EQ(map.run("show menu \"Scene 2\" stop"), QString());
        ASSERT_EQ(map.run("settle"), QString());
        map.letTimePass(1s);
        QQuickItem* peta = findControl(map.stage(), "BT4");
        ASSERT_NE(peta, nullptr);
        const QPoint onPeta = peta->mapToScene(QPointF(peta->width() / 2, peta->height() / 2)).toPoint();
        if (c.openedByFinger) {
            QTest::touchEvent(&window, touchScreen).press(0, onPeta);
            QTest::touchEvent(&window, touchScreen).release(0, onPeta);
        } else {
            QTest::mouseClick(&window, Qt::LeftButton, {}, onPeta);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(map.run("settle"), QString());
        ASSERT_EQ(map.state()["label"].toString(), "peta10") << c.name;
        map.letTimePass(2s);
        if (c.pinched) {
            const QPoint a(440, 900), b(640, 900), spread(100, 0);
            // A finger that does not move keeps its place (QTest's stationary() would put it at 0, 0).
            QTest::touchEvent(&window, touchScreen).press(0, a);
            QTest::touchEvent(&window, touchScreen).move(0, a).press(1, b);
            for (int step = 1; step <= 5; ++step) {
                QTest::touchEvent(&window, touchScreen).move(0, a - spread * step / 5).move(1, b + spread * (step - 1) / 5);
                QTest::touchEvent(&window, touchScreen).move(0, a - spread * step / 5).move(1, b + spread * step / 5);
            }
            QTest::touchEvent(&window, touchScreen).release(0, a - spread).move(1, b + spread);
            QTest::touchEvent(&window, touchScreen).release(1, b + spread);
            ASSERT_GT(map.stage().transformOf("petar1")->scaleX, 1.5) << c.name << ": the pinch zooms";
            map.letTimePass(2s);
        }
        QQuickItem* exit = findControl(map.stage(), "BTX9");
        ASSERT_NE(exit, nullptr);
        const QPoint onExit = exit->mapToScene(QPointF(exit->width() / 2, exit->height() / 2)).toPoint();
        if (c.exit == Hand::Mouse) {
            QTest::mouseClick(&window, Qt::LeftButton, {}, onExit);
        } else {
            QTest::touchEvent(&window, touchScreen).press(0, onExit);
            QTest::touchEvent(&window, touchScreen).release(0, onExit);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(map.navigator().ended()) << c.name;
    }
}

struct IdleOnStage : TapsOnStage {
    static constexpr std::chrono::milliseconds idleAfter = 600ms;
    void SetUp() override { returnToTheMenuWhenIdle(kiosk.stage(), kiosk.navigator(), idleAfter); }
};

TEST_F(IdleOnStage, AnUntouchedScreenReturnsToTheMenuWithoutTheIntroduction)
{
    for (const char* screen : {"show ft1 \"Scene 11\" play", "show fta001001 \"Scene 17\" play",
                               "show peta10 \"Scene 5\" stop"}) {
        show(screen);
        const VisitNumber visit = kiosk.navigator().visit();
        ASSERT_FALSE(label() == "menu");
        EXPECT_TRUE(eventually([&] { return label() == "menu"; })) << screen;
        EXPECT_EQ(kiosk.navigator().visit(), visit + 1) << screen << ": one screen entered, the menu";
        EXPECT_EQ(kiosk.navigator().position(), 61u);
        EXPECT_FALSE(kiosk.navigator().playing());
        EXPECT_TRUE(shownPictures(kiosk.stage()).empty()) << screen << ": its pictures are gone";
        EXPECT_EQ(kiosk.navigator().wiredControls().size(), 7u);
    }
}

TEST_F(IdleOnStage, TouchesKeepTheScreenAndAHeldGestureIsNeverCutShort)
{
    show("show peta10 \"Scene 5\" stop");
    kiosk.letTimePass(1s);
    const QPoint open(80, 1000); // open map, away from markers and buttons
    // Taps on the map, each within the idle time of the one before.
    for (int tap = 0; tap < 6; ++tap) {
        fingerTap(open);
        waitFor(idleAfter / 3);
    }
    EXPECT_EQ(label(), "peta10") << "taps keep the screen";
    // Two fingers down and held still for three idle times, then a pinch.
    QTest::touchEvent(&window(), touchScreen).press(0, open).press(1, open + QPoint(100, 0));
    waitFor(idleAfter * 3);
    EXPECT_EQ(label(), "peta10") << "a held gesture";
    QTest::touchEvent(&window(), touchScreen).move(0, open - QPoint(50, 0)).move(1, open + QPoint(150, 0));
    EXPECT_GT(kiosk.stage().transformOf("petar1")->scaleX, 1.0) << "the gesture goes on where it was";
    QTest::touchEvent(&window(), touchScreen).release(0, open - QPoint(50, 0)).release(1, open + QPoint(150, 0));
    EXPECT_EQ(label(), "peta10");
    // A mouse button held as long.
    QTest::mousePress(&window(), Qt::LeftButton, {}, open);
    waitFor(idleAfter * 3);
    EXPECT_EQ(label(), "peta10") << "a held press";
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, open);
    EXPECT_TRUE(eventually([&] { return label() == "menu"; })) << "and once let go, the return";
}

TEST_F(IdleOnStage, ANoticeRunsToItsEndAndTheReturnWaitsForTheScreenItRestsOn)
{
    show("show rs4 \"Scene 4\" play");
    kiosk.letTimePass(1s);
    fingerTap(centreOf("BTPT4004")); // section 004 has no map
    ASSERT_TRUE(kiosk.navigator().playing());
    const std::size_t position = kiosk.navigator().position();
    waitFor(idleAfter * 2); // the driver's display advances only when told
    EXPECT_EQ(kiosk.navigator().position(), position) << "the notice is not cut short";
    ASSERT_EQ(kiosk.run("settle"), QString());
    EXPECT_EQ(label(), "peta10");
    EXPECT_TRUE(eventually([&] { return label() == "menu"; }));
}

// In the kiosk session the website button would open nothing: it is not there to tap, and the QR
// code takes its place; at a desktop it stays and opens the address.
TEST(WebsiteOnStage, TheKioskSessionShowsNoButtonThatOpensNothing)
{
    for (const WebsiteOpening opening : {WebsiteOpening::OnPhonesOnly, WebsiteOpening::InBrowser}) {
        const bool kioskSession = opening == WebsiteOpening::OnPhonesOnly;
        StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE, opening));
        ASSERT_EQ(kiosk.run("show situs1 \"Scene 14\" stop"), QString());
        kiosk.letTimePass(1s);
        QQuickItem* button = findControl(kiosk.stage(), "BTW14");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), !kioskSession);
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&kiosk.stage().window(), Qt::LeftButton, {}, at);
        EXPECT_EQ(kiosk.stage().openedAddresses().size(), kioskSession ? 0u : 1u);
        EXPECT_EQ(kiosk.state()["label"].toString(), "situs1");
        // The code is on the screen, clear of the footer, whichever it is.
        QQuickItem* home = findControl(kiosk.stage(), "BTHS14");
        ASSERT_NE(home, nullptr);
        bool codeShown = false;
        std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (item->isVisible() &&
                item->property("color").value<QColor>() == QColor("#FFFFFF") && item->width() >= 400 &&
                item->width() == item->height()) {
                const QRectF plate = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                codeShown = plate.bottom() < home->mapToScene(QPointF(0, 0)).y() &&
                            (kioskSession || plate.top() > button->mapToScene(QPointF(0, button->height())).y());
            }
            for (QQuickItem* child : item->childItems())
                look(child);
        };
        look(kiosk.stage().shownContent());
        EXPECT_TRUE(codeShown) << (kioskSession ? "kiosk session" : "desktop");
    }
}

// The menu and the website screen are kept between visits and shown again: on each visit every tap
// acts once, as on a screen made anew (the website button opens the address once a tap, the menu's
// tile leads on), and a kept list page shows its own entries after another page of its kind.
TEST_F(TapsOnStage, AScreenShownAgainTakesEachTapOnceAndShowsItsOwnValues)
{
    StageDriver desktop(ROADKIOSK_SAMPLE_CONTENT, buildTimeline(ROADKIOSK_WEBSITE, WebsiteOpening::InBrowser));
    ASSERT_EQ(desktop.run("show menu \"Scene 2\" stop"), QString());
    const auto tapOn = [&](const char* id) {
        desktop.letTimePass(1s);
        QQuickItem* control = findControl(desktop.stage(), id);
        ASSERT_NE(control, nullptr) << id;
        QTest::mouseClick(&desktop.stage().window(), Qt::LeftButton, {},
                          control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint());
        ASSERT_EQ(desktop.run("settle"), QString());
    };
    for (std::size_t visit = 1; visit <= 3; ++visit) {
        tapOn("BT5");
        ASSERT_EQ(desktop.state()["label"].toString(), "situs1") << visit;
        tapOn("BTW14");
        EXPECT_EQ(desktop.stage().openedAddresses().size(), visit);
        EXPECT_EQ(desktop.state()["label"].toString(), "situs1") << visit;
        tapOn("BTHS14");
        ASSERT_EQ(desktop.state()["label"].toString(), "menu") << visit;
    }

    // Section 001 is on the first page of its corridor list, section 011 on the second.
    const struct {
        const char* label;
        const char* listed;
        const char* notListed;
    } pages[] = {{"ruaslintim", "BTR1", "BTR11"}, {"ruaslintengj", "BTR11", "BTR1"}, {"ruaslintim", "BTR1", "BTR11"}};
    for (const auto& page : pages) {
        show(QString("show %1 \"Scene 3\" stop").arg(page.label));
        EXPECT_NE(findControl(kiosk.stage(), page.listed), nullptr) << page.label;
        EXPECT_EQ(findControl(kiosk.stage(), page.notListed), nullptr) << page.label;
    }
    kiosk.letTimePass(1s);
    mouseTap(centreOf("BTR1"));
    ASSERT_EQ(kiosk.run("settle"), QString());
    EXPECT_EQ(label(), "rs1");
}

void shownButtons(QQuickItem* item, std::vector<QQuickItem*>& buttons)
{
    if (!item->isVisible())
        return;
    if (isMadeFrom(item, "KioskButton"))
        buttons.push_back(item);
    for (QQuickItem* child : item->childItems())
        shownButtons(child, buttons);
}

// Every button on every screen is a target a finger finds: 96 x 96 units at least, as drawn.
// A finger held on a button shades it: a filled one darkens by a quarter, an outlined one takes
// an eighth of its border's colour; the shade goes when the finger slides off and lifts there,
// which leads nowhere.
TEST_F(TapsOnStage, AFingerHeldOnAButtonShadesItUntilItLeaves)
{
    struct Case {
        const char* control;
        bool outlined;
    };
    const Case cases[] = {{"BTFT4001", false}, {"BTH001", false}, {"BTX001", false}, {"F001", true}};
    show("show rs1 \"Scene 4\" stop");
    kiosk.letTimePass(1s);
    for (const Case& c : cases) {
        QQuickItem* control = findControl(kiosk.stage(), c.control);
        ASSERT_NE(control, nullptr) << c.control;
        // Inside the edge and its rounding, clear of the caption and its symbol.
        const QPoint fill = control->mapToScene(QPointF(9, control->height() / 2)).toPoint();
        const QPoint edge = control->mapToScene(QPointF(1, control->height() / 2)).toPoint();
        const QImage before = window().grabWindow();
        const QColor resting = before.pixelColor(fill);
        const QColor border = before.pixelColor(edge);
        const auto expected = [&](int restingLevel, int borderLevel) {
            return c.outlined ? restingLevel * 0.88 + borderLevel * 0.12 : restingLevel * 0.75;
        };

        QTest::touchEvent(&window(), touchScreen).press(0, centreOf(c.control));
        QCoreApplication::processEvents();
        const QColor held = window().grabWindow().pixelColor(fill);
        EXPECT_NEAR(held.red(), expected(resting.red(), border.red()), 2) << c.control;
        EXPECT_NEAR(held.green(), expected(resting.green(), border.green()), 2) << c.control;
        EXPECT_NEAR(held.blue(), expected(resting.blue(), border.blue()), 2) << c.control;

        QTest::touchEvent(&window(), touchScreen).move(0, QPoint(540, 1000));
        QTest::touchEvent(&window(), touchScreen).release(0, QPoint(540, 1000));
        QCoreApplication::processEvents();
        EXPECT_EQ(window().grabWindow().pixelColor(fill), resting) << c.control;
        EXPECT_EQ(label(), "rs1") << c.control;
    }
}

TEST(TouchTargets, EveryButtonOfEveryScreenIsAtLeastNinetySixUnitsEachWay)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    const ScreenCatalogue& catalogue = kiosk.navigator().catalogue();
    int screens = 0;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        if (!catalogue.at(index).setup)
            continue;
        kiosk.navigator().removeAllPictures();
        kiosk.navigator().enterPosition(index);
        QCoreApplication::processEvents();
        ASSERT_NE(kiosk.stage().shownContent(), nullptr);
        ++screens;
        std::vector<QQuickItem*> buttons;
        shownButtons(kiosk.stage().shownContent(), buttons);
        for (QQuickItem* button : buttons) {
            const QRectF drawn = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_GE(std::min(drawn.width(), drawn.height()), 96.0)
                << catalogue.at(index).label << ": " << button->objectName().toStdString() << " is "
                << drawn.width() << " x " << drawn.height();
        }
    }
    EXPECT_EQ(screens, 141);
}

} // namespace
} // namespace roadkiosk::testing
