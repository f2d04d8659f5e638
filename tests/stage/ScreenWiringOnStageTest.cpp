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

// Every screen with a setup, entered on the real stage: each control its setup wires and each
// field its loads fill stands on the screen, the field named for a screen reader. A control or
// field that the screen content lacks is wired or filled in vain, silently.
TEST(ScreenWiringOnStage, EveryWiredControlAndEveryBoundFieldIsOnItsScreen)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    ScreenNavigator& navigator = kiosk.navigator();
    const ScreenCatalogue& catalogue = navigator.catalogue();
    std::set<std::pair<std::string, std::string>> screens;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        // A screen may stand at several positions of the timeline; it is entered once.
        if (!position.setup || !screens.insert({position.scene, position.label}).second)
            continue;
        navigator.enterPosition(index);
        const std::string screen = position.scene + " " + position.label;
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
    }
    // The timeline holds 141 screens with a setup.
    EXPECT_EQ(screens.size(), 141u);
}

void collectButtons(QQuickItem* item, std::vector<QQuickItem*>& buttons)
{
    if (!item)
        return;
    if (isMadeFrom(item, "KioskButton"))
        buttons.push_back(item);
    for (QQuickItem* child : item->childItems())
        collectButtons(child, buttons);
}

// A caption cut short leaves a visitor guessing which section or bridge a button opens.
TEST(ScreenWiringOnStage, EveryShownButtonShowsItsWholeCaption)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    ScreenNavigator& navigator = kiosk.navigator();
    const ScreenCatalogue& catalogue = navigator.catalogue();
    std::set<std::pair<std::string, std::string>> screens;
    std::size_t buttonsSeen = 0;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup || !screens.insert({position.scene, position.label}).second)
            continue;
        navigator.enterPosition(index);
        std::vector<QQuickItem*> buttons;
        collectButtons(kiosk.stage().shownContent(), buttons);
        for (const QQuickItem* button : buttons) {
            if (!button->isVisible())
                continue;
            ++buttonsSeen;
            EXPECT_FALSE(button->property("cutShort").toBool())
                << position.scene << " " << position.label << ": " << button->objectName().toStdString() << " shows "
                << button->property("text").toString().toStdString() << " cut short";
        }
    }
    EXPECT_GT(buttonsSeen, screens.size()) << "the buttons were not found";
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
    ScreenNavigator& navigator = kiosk.navigator();
    const ScreenCatalogue& catalogue = navigator.catalogue();
    std::set<std::pair<std::string, std::string>> screens;
    std::size_t textsSeen = 0;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup || !screens.insert({position.scene, position.label}).second)
            continue;
        navigator.enterPosition(index);
        ASSERT_EQ(kiosk.run("settle"), "");
        std::vector<QQuickItem*> buttons;
        collectButtons(kiosk.stage().shownContent(), buttons);
        std::vector<const QQuickItem*> texts;
        collectLooseTexts(kiosk.stage().shownContent(), texts);
        for (const QQuickItem* text : texts) {
            // What the text paints, which may run past the height it was given.
            const qreal height = std::max(text->height(), text->property("contentHeight").toReal());
            if (height > 0)
                ++textsSeen;
            const QRectF painted = sceneBox(text, height);
            for (const QQuickItem* button : buttons)
                if (button->isVisible() && painted.intersects(sceneBox(button, button->height())))
                    ADD_FAILURE() << position.scene << " " << position.label << ": \""
                                  << text->property("text").toString().toStdString() << "\" runs under "
                                  << button->objectName().toStdString();
        }
    }
    EXPECT_GT(textsSeen, screens.size()) << "the texts were not laid out";
}

} // namespace
} // namespace roadkiosk::testing
