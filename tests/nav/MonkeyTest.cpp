/*
 * Drives a navigator and its fake stage through a long pseudo-random run and compares what is
 * shown with an independent expectation. A step applies one event to the current Kiosk, checks the
 * state it leaves, and starts a new Kiosk once the navigator has ended. The same file texts answer
 * the stage's reads and feed ExpectedFields, so both sides judge the same bytes. They are not
 * changed after construction, which keeps the expectation valid across restarts.
 */
#include "tests/support/ContentFolder.h"
#include "tests/support/ExpectedFields.h"
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <random>

namespace roadkiosk::testing {
namespace {

// Random taps, gestures and completions in random order, seeded, with the invariants checked
// after every step.
class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed)
    {
        // Besides whole files, the set has one cut off in mid-text, one with an emptied element
        // and some left out, so that failed, shifted and absent data all turn up during the run.
        files_ = {
            {"FXML/LINTIMJAMBI.xml", sampleFile("FXML/LINTIMJAMBI.xml")},
            {"FXML/LINTIMLAMPUNG.xml", sampleFile("FXML/LINTIMLAMPUNG.xml")},
            {"FXML/LINTENGJAMBI.xml", sampleFile("FXML/LINTENGJAMBI.xml").substr(0, 3000)}, // broken
            {"FXML/LINTENGLAMPUNG.xml", emptied(sampleFile("FXML/LINTENGLAMPUNG.xml"), "<kota>")}, // shifted
            {"FXML/LINHUBII.xml", sampleFile("FXML/LINHUBII.xml")},
            {"FXML/LINMETRO.xml", sampleFile("FXML/LINMETRO.xml")},
            {"FXML/SURVEYLINTIMJAMBI.xml", sampleFile("FXML/SURVEYLINTIMJAMBI.xml")},
            {"FXML/DATAJEMBATAN.xml", sampleFile("FXML/DATAJEMBATAN.xml")},
        }; // the others are missing and never complete
        expected_ = std::make_unique<ExpectedFields>(files_);
        restart();
    }

    void step()
    {
        Kiosk& k = *kiosk_;
        // The bands overlap on purpose: a choice whose condition does not hold falls through to
        // the next branch. With nothing playing, no read pending and no picture on the layer, 0 to
        // 89 all become gestures and 90 to 99 stay taps.
        const std::size_t choice = pick(100);
        if (k.navigator.playing() && choice < 60) {
            k.navigator.tick();
            ++ticksPlaying_;
        } else if (choice < 75 && !k.stage.reads.empty()) {
            // Any pending read may finish next, so answers can arrive in another order than they
            // were asked for, or after the display has moved on.
            const std::size_t read = pick(k.stage.reads.size());
            const auto file = files_.find(k.stage.reads[read].path);
            if (file == files_.end())
                k.stage.reads.erase(k.stage.reads.begin() + static_cast<std::ptrdiff_t>(read)); // never completes
            else
                k.stage.finishRead(read, file->second);
        } else if (choice < 85 && !k.stage.layer.empty()) {
            FakeStage::Picture& picture = k.stage.layer[pick(k.stage.layer.size())];
            // A picture is answered once. Three times in four it is shown, otherwise it stays
            // empty; picking one already answered changes nothing.
            if (picture.state == "loading") {
                picture.state = pick(4) ? "shown" : "empty";
                k.navigator.pictureArrived(picture.slot, picture.state == "shown");
            }
        } else if (choice < 90) {
            // Gestures are sent on whatever screen is current, and BTH9 is a control, so targets
            // that do not fit are tried as well. Zoom factors run from 0.5 to 1.5.
            const char* targets[] = {"petar1", "kotaMarker1", "BTH9"};
            const std::string target = targets[pick(3)];
            if (pick(2))
                k.navigator.zoomStep(target, between(50, 150) / 100.0, between(50, 150) / 100.0);
            else
                k.navigator.panStep(target, between(-30, 30), between(-30, 30));
        } else {
            tap();
        }
        // Runs before the restart, so the state right after Exit is checked too.
        check();
        if (k.navigator.ended())
            restart();
    }

    std::size_t exits = 0;

private:
    // Removes the text of the element's second occurrence but keeps its tags:
    // <kota>A</kota><kota>B</kota> becomes <kota>A</kota><kota></kota>. An element without text is
    // not counted as a value, so the later ones move up one record. The text must hold the element
    // at least twice.
    static std::string emptied(std::string text, const std::string& element)
    {
        const auto first = text.find(element);
        const auto second = text.find(element, first + 1);
        const auto end = text.find('<', second + element.size());
        return text.erase(second + element.size(), end - second - element.size());
    }

    // Returns 0 to n - 1. n must not be 0, as n - 1 would wrap around; callers test a list for
    // being empty before they pick from it.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    double between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void restart()
    {
        // The constructor's call finds no Kiosk yet, so it does not count as an exit.
        if (kiosk_)
            ++exits;
        kiosk_ = std::make_unique<Kiosk>();
        kiosk_->stage.freshTransforms = {{"petar1", {0, 0, 1, 1}}, {"kotaMarker1", {10, 10, 1, 1}}};
        kiosk_->navigator.start();
        ticksPlaying_ = 0;
    }

    void tap()
    {
        Kiosk& k = *kiosk_;
        const std::vector<std::string> wired = k.wired();
        // Mostly wired controls, sometimes an unwired or unknown one; Exit rarely, to explore.
        if (wired.empty() || pick(10) == 0) {
            k.navigator.controlClicked(pick(2) ? "BTB4" : "BT0");
            return;
        }
        // Refers into the local copy of the ids, so it stays valid while the click replaces the
        // wired controls.
        const std::string& id = wired[pick(wired.size())];
        if (id.starts_with("BTX") && pick(20) != 0)
            return;
        // A wired click may start a new advance, so its ticks are counted from zero. The unwired
        // clicks above leave the count alone.
        ticksPlaying_ = 0;
        k.navigator.controlClicked(id);
    }

    void check()
    {
        const Kiosk& k = *kiosk_;
        // The layer holds only the current visit's pictures, or after Exit those of the screen that exited.
        for (const PictureSlot& slot : k.navigator.pictures())
            ASSERT_EQ(slot.visit, k.navigator.visit()) << slot.path << " on " << k.label();
        // Together with the visits checked above, equal sizes catch a picture left on the layer
        // after the navigator has dropped it.
        ASSERT_EQ(k.stage.layer.size(), k.navigator.pictures().size());
        // The display comes to rest within the longest advance.
        if (!k.navigator.playing())
            ticksPlaying_ = 0;
        ASSERT_LE(ticksPlaying_, 135) << "still playing at " << k.navigator.position(); // 4.5 s at 30 a second
        // Every field shows its content's own text or its own binding's value for the file as it stands.
        for (const auto& [field, text] : k.stage.fields) {
            // Looked up by the current position, so a text left over from another screen fails as
            // unbound or as a wrong value.
            const ExpectedFields::Expected expected = expected_->of(k.navigator.position(), field);
            ASSERT_TRUE(expected.bound) << field << " is not a field of " << k.label();
            ASSERT_TRUE(expected.readable) << field << " filled from a file that does not parse";
            ASSERT_EQ(expected.value, text) << field;
        }
    }

    std::mt19937 random_;
    std::map<std::string, std::string> files_;
    std::unique_ptr<ExpectedFields> expected_;
    std::unique_ptr<Kiosk> kiosk_;
    int ticksPlaying_ = 0;
};

TEST(Monkey, AHundredThousandStepsKeepEveryInvariant)
{
    Monkey monkey(20261223);
    // A fatal assertion only returns from check, so the loop has to look for the failure itself;
    // otherwise it would run on and report the same fault again and again.
    for (int step = 0; step < 100000 && !::testing::Test::HasFatalFailure(); ++step)
        monkey.step();
    // Shows that the walk really reached Exit and began again, and did not spend the whole run in
    // one Kiosk.
    EXPECT_GT(monkey.exits, 10u);
}

} // namespace
} // namespace roadkiosk::testing
