/*
 * Walks the positions that have a setup through a real stage and records where their visible,
 * named buttons and fields land in scene coordinates. The overload taking a folder builds its own
 * driver and hands it to the other, which does the work. For each position the navigator enters
 * it, pending events are run, the shown item tree is read, and the wired navigation acts are then
 * matched to the controls by id. The first screen whose content does not appear ends the walk with
 * a fault.
 */
#include "tools/roadkiosk-tool/ScreenLayoutsOnStage.h"

#include "tools/driver/StageDriver.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace roadkiosk {

namespace {

// Goes depth first, so a control comes before those nested in it. An invisible item ends its
// branch: nothing below it is recorded either.
void collectControls(QQuickItem* item, std::vector<ControlPlace>& controls)
{
    if (!item || !item->isVisible())
        return;
    const bool button = isMadeFrom(item, "KioskButton");
    if (!item->objectName().isEmpty() && (button || isMadeFrom(item, "KioskField"))) {
        // The item's own rectangle starts at 0, 0; mapping it to the scene applies the position
        // and scale of all its ancestors, so controls at different depths can be compared.
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QString shown = item->property(button ? "text" : "caption").toString();
        ControlPlace control;
        control.id = item->objectName().toStdString();
        control.shown = shown.simplified().toStdString();
        control.button = button;
        control.x = place.x();
        control.y = place.y();
        control.width = place.width();
        control.height = place.height();
        controls.push_back(std::move(control));
    }
    for (QQuickItem* child : item->childItems())
        collectControls(child, controls);
}

} // namespace

LaidOutScreens screenLayoutsOnStage(const QString& contentFolder)
{
    // The driver lives only for this call; the result holds plain strings and numbers, so it
    // outlives the stage.
    StageDriver driver(contentFolder);
    // No data file is read: the check reads each once, however large, for all its findings.
    driver.stage().setDataFileReading({});
    return screenLayoutsOnStage(driver);
}

LaidOutScreens screenLayoutsOnStage(StageDriver& driver)
{
    LaidOutScreens laidOut;
    ScreenLayouts& layouts = laidOut.layouts;
    const ScreenCatalogue& catalogue = driver.navigator().catalogue();
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup)
            continue;
        // Entered as the display enters it, by position; the layout needs no picture or value.
        driver.navigator().removeAllPictures();
        driver.navigator().enterPosition(index);
        QCoreApplication::processEvents();
        // Stopping here keeps the layouts gathered so far beside the fault, so a caller has to
        // look at the fault before relying on the layouts being complete.
        if (!driver.stage().shownContent()) {
            const QString error = driver.stage().contentError(position.content.component);
            laidOut.fault = "the screen " + screenName(position, index) + " (" + position.content.component +
                            ") cannot be made" + (error.isEmpty() ? std::string() : ": " + error.toStdString());
            break;
        }
        // The subscript makes the entry even when no control is found, which tells a screen
        // without controls from one not looked at.
        std::vector<ControlPlace>& controls = layouts[screenName(position, index)];
        collectControls(driver.stage().shownContent(), controls);
        for (const WiredControl& wired : driver.navigator().wiredControls())
            if (wired.act.kind == Act::Kind::Navigate || wired.act.kind == Act::Kind::RemovePicturesThenNavigate)
                for (ControlPlace& control : controls)
                    if (control.id == wired.controlId)
                        control.opens = wired.act.target.label;
        // The screen left behind goes now, not after the last screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    driver.navigator().removeAllPictures();
    return laidOut;
}

} // namespace roadkiosk
