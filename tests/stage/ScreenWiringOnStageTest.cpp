#include "stage/QtStage.h"
#include "stage/QuickItems.h"
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QQuickItem>
#include <QRectF>

#include <algorithm>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

// Enters every screen with a setup once (a screen may stand at several positions of the
// timeline) and hands it, named by scene and label, to the check; gives the number entered.
template <typename Check>
std::size_t forEachScreen(StageDriver& kiosk, Check check)
{
    ScreenNavigator& navigator = kiosk.navigator();
    const ScreenCatalogue& catalogue = navigator.catalogue();
    std::set<std::pair<std::string, std::string>> screens;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup || !screens.insert({position.scene, position.label}).second)
            continue;
        navigator.enterPosition(index);
        EXPECT_EQ(kiosk.run("settle"), "") << position.label;
        check(position.scene + " " + position.label);
    }
    return screens.size();
}

// Every screen with a setup, entered on the real stage: each control its setup wires and each
// field its loads fill stands on the screen, the field named for a screen reader. A control or
// field that the screen content lacks is wired or filled in vain, silently.
TEST(ScreenWiringOnStage, EveryWiredControlAndEveryBoundFieldIsOnItsScreen)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    ScreenNavigator& navigator = kiosk.navigator();
    const std::size_t entered = forEachScreen(kiosk, [&](const std::string& screen) {
        for (const WiredControl& wired : navigator.wiredControls()) {
            const QQuickItem* control = findControl(kiosk.stage(), QString::fromStdString(wired.controlId));
            EXPECT_NE(control, nullptr) << screen << ": no control " << wired.controlId;
            if (control) {
                EXPECT_TRUE(control->isVisible()) << screen << ": " << wired.controlId << " is hidden";
            }
        }
        for (const XmlFileLoad& load : navigator.loadsReading())
            for (const FieldBinding& binding : load.bindings) {
                const QQuickItem* field = findControl(kiosk.stage(), QString::fromStdString(binding.fieldId));
                EXPECT_TRUE(field && isMadeFrom(field, "KioskField")) << screen << ": no field " << binding.fieldId;
                if (field) {
                    EXPECT_FALSE(field->property("caption").toString().isEmpty())
                        << screen << ": " << binding.fieldId << " has no caption";
                }
            }
    });
    // The timeline holds 141 screens with a setup.
    EXPECT_EQ(entered, 141u);
}

// The visible buttons of a screen.
std::vector<const QQuickItem*> shownButtons(const QQuickItem* item)
{
    std::vector<const QQuickItem*> buttons;
    const auto collect = [&](const auto& self, const QQuickItem* at) -> void {
        if (!at || !at->isVisible())
            return;
        if (isMadeFrom(at, "KioskButton"))
            buttons.push_back(at);
        for (const QQuickItem* child : at->childItems())
            self(self, child);
    };
    collect(collect, item);
    return buttons;
}

// A caption cut short leaves a visitor guessing which section or bridge a button opens.
TEST(ScreenWiringOnStage, EveryShownButtonShowsItsWholeCaption)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    std::size_t buttonsSeen = 0;
    const std::size_t entered = forEachScreen(kiosk, [&](const std::string& screen) {
        for (const QQuickItem* button : shownButtons(kiosk.stage().shownContent())) {
            ++buttonsSeen;
            EXPECT_FALSE(button->property("cutShort").toBool())
                << screen << ": " << button->objectName().toStdString() << " shows "
                << button->property("text").toString().toStdString() << " cut short";
        }
    });
    EXPECT_GT(buttonsSeen, entered) << "the buttons were not found";
}

// Every visible text outside the buttons; a button's caption is its own.
void collectLooseTexts(const QQuickItem* item, std::vector<const QQuickItem*>& texts)
{
    if (!item || !item->isVisible() || isMadeFrom(item, "KioskButton"))
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
        texts.push_back(item);
    for (const QQuickItem* child : item->childItems())
        collectLooseTexts(child, texts);
}

QRectF sceneBox(const QQuickItem* item, qreal height)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), height));
}

// A note that runs on under a button is half hidden, and a touch on it opens what the button opens.
TEST(ScreenWiringOnStage, NoTextRunsUnderAButton)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    std::size_t textsSeen = 0;
    const std::size_t entered = forEachScreen(kiosk, [&](const std::string& screen) {
        const std::vector<const QQuickItem*> buttons = shownButtons(kiosk.stage().shownContent());
        std::vector<const QQuickItem*> texts;
        collectLooseTexts(kiosk.stage().shownContent(), texts);
        for (const QQuickItem* text : texts) {
            // What the text paints, which may run past the height it was given.
            const qreal height = std::max(text->height(), text->property("contentHeight").toReal());
            if (height > 0)
                ++textsSeen;
            const QRectF painted = sceneBox(text, height);
            for (const QQuickItem* button : buttons)
                if (painted.intersects(sceneBox(button, button->height())))
                    ADD_FAILURE() << screen << ": \"" << text->property("text").toString().toStdString()
                                  << "\" runs under " << button->objectName().toStdString();
        }
    });
    EXPECT_GT(textsSeen, entered) << "the texts were not laid out";
}

} // namespace
} // namespace roadkiosk::testing
