/*
 * Drives the kiosk with seeded random input and compares what the stage shows with the navigator's
 * state and the content files. The test loops over step(), which picks one action by weight, runs
 * check(), records the position and starts a new kiosk once the program has ended. The count of
 * playing steps is shared: check() raises and bounds it, while tap() and restart() set it back.
 * The expected field values are loaded once and serve every kiosk the monkey starts.
 */
#include "tests/support/ExpectedFields.h"
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <random>

namespace roadkiosk::testing {
namespace {

// Every data file of the sample content, as the kiosk reads it.
std::map<std::string, std::string> sampleFiles()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ROADKIOSK_SAMPLE_CONTENT) / "FXML"))
        if (entry.path().extension() == ".xml")
            files.emplace("FXML/" + entry.path().filename().string(), sampleFile("FXML/" + entry.path().filename().string()));
    return files;
}

// A hidden item ends the walk for its whole subtree. A button without area is left out, but its
// children are still searched.
void collectButtons(QQuickItem* item, std::vector<QQuickItem*>& buttons)
{
    if (!item->isVisible())
        return;
    if (isMadeFrom(item, "KioskButton") && item->width() > 0 && item->height() > 0)
        buttons.push_back(item);
    for (QQuickItem* child : item->childItems())
        collectButtons(child, buttons);
}

// Real taps on every button of the shown content, wired or not, two-finger gestures on the map,
// ticks and completions as they come, with the invariants checked after every step.
class StageMonkey {
public:
    explicit StageMonkey(unsigned seed) : random_(seed), touch_(QTest::createTouchDevice()) { restart(); }

    void step()
    {
        // Out of 100: 45 taps, 10 gestures, 20 ticks, 15 rounds of pending events and 10 settles.
        // A 54 is a gesture, a 55 a tick.
        const int choice = between(0, 99);
        if (choice < 45) {
            tap();
        } else if (choice < 55) {
            gesture();
        } else if (choice < 75) {
            driver_->run("tick 1");
        } else if (choice < 90) {
            QCoreApplication::processEvents();
        } else {
            ASSERT_TRUE(driver_->run("settle").isEmpty());
        }
        // Checked before the restart, so the state in which a program ended is tested too.
        check();
        visited.insert(driver_->navigator().position());
        if (driver_->navigator().ended())
            restart();
    }

    int exits = 0;
    std::set<std::size_t> visited;

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void restart()
    {
        // The constructor's call finds no driver yet and counts no exit.
        exits += driver_ ? 1 : 0;
        // The old kiosk is destroyed first; the assignment below alone would build the new one
        // while the old still lived.
        driver_.reset();
        driver_ = std::make_unique<StageDriver>(ROADKIOSK_SAMPLE_CONTENT);
        ticks_ = 0;
    }

    void tap()
    {
        std::vector<QQuickItem*> buttons;
        if (QQuickItem* content = driver_->stage().shownContent())
            collectButtons(content, buttons);
        if (buttons.empty())
            return;
        // The range includes both ends, hence the minus one; the return above keeps it from
        // becoming 0 to -1.
        QQuickItem* button = buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
        // An exit button is pressed for one draw in 31.
        if (button->objectName().startsWith("BTX") && between(0, 30) != 0)
            return; // explore before ending
        ticks_ = 0;
        // Mostly a visitor who looks before tapping; now and then the second tap of a double tap.
        if (between(0, 3) != 0)
            driver_->letTimePass(std::chrono::seconds(1));
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(&driver_->stage().window(), Qt::LeftButton, {}, centre.toPoint());
    }

    void gesture()
    {
        QQuickWindow& window = driver_->stage().window();
        const QPoint a(between(100, 980), between(300, 1600));
        const QPoint b = a + QPoint(between(-200, 200), between(-200, 200));
        const QPoint move(between(-60, 60), between(-60, 60));
        driver_->letTimePass(std::chrono::seconds(1));
        // Each sequence is sent when its temporary dies at the end of the statement, giving three
        // separate events. The fingers move by opposite amounts, so their midpoint stays: 100
        // apart in x with a move of 30 becomes 160.
        QTest::touchEvent(&window, touch_).press(0, a).press(1, b);
        QTest::touchEvent(&window, touch_).move(0, a - move).move(1, b + move);
        QTest::touchEvent(&window, touch_).release(0, a - move).release(1, b + move);
    }

    void check()
    {
        ScreenNavigator& navigator = driver_->navigator();
        // The picture layer holds only the current visit's slots.
        const std::vector<const PictureItem*> drawn = shownPictures(driver_->stage());
        ASSERT_EQ(drawn.size(), navigator.pictures().size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(navigator.pictures()[i].visit, navigator.visit());
            ASSERT_EQ(drawn[i]->path().toStdString(), navigator.pictures()[i].path);
        }
        // The display rests within the longest advance.
        ticks_ = navigator.playing() ? ticks_ + 1 : 0;
        // Counts steps of any kind that found the navigator playing, not ticks alone; a step that
        // finds it at rest sets the count to 0.
        ASSERT_LE(ticks_, 400) << "still playing at " << navigator.position();
        // Every field shows its content's own text or its binding's value.
        for (const auto& [id, text] : shownFieldTexts(driver_->stage())) {
            if (text == "-")
                continue;
            const ExpectedFields::Expected expected = expected_.of(navigator.position(), id.toStdString());
            ASSERT_TRUE(expected.value) << id.toStdString() << " shows " << text.toStdString();
            ASSERT_EQ(text, QString::fromStdString(*expected.value).replace('\r', '\n')) << id.toStdString();
        }
    }

    std::mt19937 random_;
    QPointingDevice* touch_;
    std::unique_ptr<StageDriver> driver_;
    int ticks_ = 0;
    ExpectedFields expected_{sampleFiles()};
};

TEST(MonkeyOnStage, FiveThousandStepsKeepEveryInvariant)
{
    const int steps = qEnvironmentVariableIsSet("ROADKIOSK_MONKEY_STEPS") ? qEnvironmentVariableIntValue("ROADKIOSK_MONKEY_STEPS") : 5000;
    StageMonkey monkey(20261223);
    // A failed ASSERT only leaves the member function it stands in, so the loop itself has to look
    // for the failure.
    for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step)
        monkey.step();
    // For 5000 steps, more than 50 different positions.
    EXPECT_GT(monkey.visited.size(), static_cast<std::size_t>(steps / 100)) << "the monkey explores";
    std::cout << "visited " << monkey.visited.size() << " positions, " << monkey.exits << " exits\n";
}

} // namespace
} // namespace roadkiosk::testing
