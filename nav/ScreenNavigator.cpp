/*
 * Turns stage events and button acts into moves along the timeline. Every move ends in enter,
 * which starts a new visit, drops the previous visit's wiring and gestures, shows the content and
 * then runs the position's setup. The setup calls back into this object to stop the display, wire
 * buttons, start loads and place pictures. While playing, ticks advance one position at a time
 * until a setup or the end of the timeline stops them. Once the program has ended, later events
 * and navigations are ignored.
 */
#include "nav/ScreenNavigator.h"

#include <algorithm>

namespace roadkiosk {

ScreenNavigator::ScreenNavigator(const ScreenCatalogue& catalogue, StagePort& stage)
    : catalogue_(catalogue), stage_(stage), loads_(stage), pictures_(stage)
{
    for (const Position& position : catalogue_.positions())
        stage_.contentAhead(position.content);
}

void ScreenNavigator::start()
{
    if (catalogue_.size() == 0)
        return;
    visitorMoving_ = false;
    // Playing is set before entering, so that a setup that stops the display has the last word.
    setPlaying(true);
    enter(0);
}

void ScreenNavigator::enterPosition(std::size_t index)
{
    if (ended_ || index >= catalogue_.size())
        return;
    visitorMoving_ = false;
    setPlaying(false);
    enter(index);
}

void ScreenNavigator::removeAllPictures()
{
    // A copy, since onLayer gives a reference to the list that the removals work on.
    const std::vector<PictureSlot> placed = pictures_.onLayer();
    for (const PictureSlot& slot : placed)
        pictures_.removePicture(slot.id);
}

void ScreenNavigator::showScreen(const ScreenRef& target, NavMode mode)
{
    if (ended_)
        return;
    // An empty scene is resolved against the position being left, so this has to happen before
    // enter moves current_.
    const std::string& scene = target.scene.empty() ? currentPosition().scene : target.scene;
    const auto index = catalogue_.find(scene, target.label);
    if (!index)
        return; // a label its scene lacks changes nothing
    setPlaying(mode == NavMode::Play);
    enter(*index);
}

void ScreenNavigator::exitApp()
{
    if (ended_)
        return;
    // Set before the stage is told, so that an event arriving during the shutdown already finds
    // the program ended.
    ended_ = true;
    setPlaying(false);
    stage_.endProgram();
}

void ScreenNavigator::openUrl(std::string_view address)
{
    if (!ended_)
        stage_.openAddress(address);
}

void ScreenNavigator::stopDisplay() { setPlaying(false); }

void ScreenNavigator::wireClick(std::string controlId, Act act)
{
    stage_.connectClick(controlId);
    wired_.push_back({std::move(controlId), std::move(act)});
}

void ScreenNavigator::applyAccessibilitySettings(std::string_view fieldId)
{
    stage_.applyAccessibilitySettings(fieldId);
}

void ScreenNavigator::startXmlFileLoad(std::string filePath, std::vector<FieldBinding> bindings)
{
    // Loads and pictures draw from one counter, so no two requests share a number; the visit
    // number ties the load to the screen that started it.
    loads_.startXmlFileLoad(nextRequest_++, std::move(filePath), std::move(bindings), visit_);
}

PictureSlot ScreenNavigator::placePicture(std::string path, double x, double y, double scale)
{
    PictureSlot slot = pictures_.placePicture(nextRequest_++, std::move(path), x, y, scale, visit_);
    // Remembered per visit, so that leaving by RemovePicturesThenNavigate takes off these slots
    // and not the whole layer.
    visitPictures_.push_back(slot.id);
    return slot;
}

void ScreenNavigator::removePicture(const PictureSlot& slot) { pictures_.removePicture(slot.id); }

void ScreenNavigator::switchToGestureInput() { stage_.switchToGestureInput(); }

void ScreenNavigator::listenForGestures(std::string clipId, GestureHandlers handlers)
{
    stage_.listenForGestures(clipId);
    gestureClip_ = std::move(clipId);
    gestureHandlers_ = std::move(handlers);
}

void ScreenNavigator::tick()
{
    if (ended_ || !playing_)
        return;
    // With 3 positions, current_ is 2 on the last one, and 2 + 1 >= 3 stops the ticks there.
    if (current_ + 1 >= catalogue_.size()) {
        setPlaying(false); // the end of the timeline: rest there
        return;
    }
    enter(current_ + 1);
}

void ScreenNavigator::controlClicked(std::string_view controlId)
{
    if (ended_)
        return;
    // If a control was wired twice in a visit, the first act is the one carried out.
    const auto wired = std::find_if(wired_.begin(), wired_.end(),
                                    [&](const WiredControl& w) { return w.controlId == controlId; });
    if (wired == wired_.end())
        return; // a placed button without an act does nothing
    const Act act = wired->act; // the act may end this visit and its wiring
    visitorMoving_ = act.kind == Act::Kind::Navigate || act.kind == Act::Kind::RemovePicturesThenNavigate;
    perform(act);
}

void ScreenNavigator::fileRead(RequestId request, const RecordValues& values)
{
    if (ended_)
        return;
    // The current visit is passed along so that the result can be judged against the visit that
    // asked for it; each final outcome is counted once here.
    switch (loads_.complete(request, values, visit_, stage_)) {
    case LoadState::Bound: ++loadCounts_.bound; break;
    case LoadState::Failed: ++loadCounts_.failed; break;
    case LoadState::Dropped: ++loadCounts_.dropped; break;
    case LoadState::Reading: break;
    }
}

void ScreenNavigator::pictureArrived(RequestId slot, bool decoded)
{
    if (!ended_)
        pictures_.pictureArrived(slot, decoded);
}

void ScreenNavigator::zoomStep(std::string_view target, double factorX, double factorY)
{
    if (ended_ || gestureClip_.empty() || !gestureHandlers_.zoom)
        return;
    // An object for which the stage has no transform is left alone.
    if (const auto transform = stage_.transformOf(target))
        stage_.setTransform(target, gestureHandlers_.zoom(*transform, factorX, factorY));
}

void ScreenNavigator::panStep(std::string_view target, double offsetX, double offsetY)
{
    if (ended_ || gestureClip_.empty() || !gestureHandlers_.pan)
        return;
    if (const auto transform = stage_.transformOf(target))
        stage_.setTransform(target, gestureHandlers_.pan(*transform, offsetX, offsetY));
}

void ScreenNavigator::idle()
{
    // Only a resting screen returns: the introduction and a notice's advance run to their end.
    if (ended_ || playing_ || !idleTarget_)
        return;
    const Position& here = currentPosition();
    if (here.label == idleTarget_->label && here.scene == idleTarget_->scene)
        return; // already there; entering it again would change nothing a visitor sees
    // As a Home button of the screen would: its pictures go first.
    visitorMoving_ = false;
    perform(Act::removePicturesThenNavigate(*idleTarget_));
}

// The per-visit state is cleared before the setup runs, because the setup fills it again. Pictures
// stay on the layer: only the list of this visit's slots is emptied, so an act that wants them
// gone must remove them first.
void ScreenNavigator::enter(std::size_t index)
{
    ++visit_;
    current_ = index;
    wired_.clear();
    visitPictures_.clear();
    gestureClip_.clear();
    gestureHandlers_ = {};
    loads_.forgetVisitsBefore(visit_);
    const Position& position = catalogue_.at(index);
    stage_.showContent(position.content);
    // The flag outlives positions without a setup: a tap that plays into such a position is
    // reported only when a tick reaches the next one with a setup, and then once.
    if (position.setup && visitorMoving_) {
        visitorMoving_ = false;
        if (visitOpened_)
            visitOpened_(position);
    }
    // Runs last, since the controls it wires belong to the content just shown.
    if (position.setup)
        position.setup(*this);
}

void ScreenNavigator::perform(const Act& act)
{
    switch (act.kind) {
    case Act::Kind::Navigate:
        showScreen(act.target, act.mode);
        break;
    case Act::Kind::RemovePicturesThenNavigate: {
        // The removal comes before the navigation, as enter empties visitPictures_ and the slots
        // would no longer be known.
        const std::vector<RequestId> placed = visitPictures_;
        for (RequestId slot : placed)
            pictures_.removePicture(slot);
        showScreen(act.target, NavMode::Play);
        break;
    }
    case Act::Kind::Exit:
        exitApp();
        break;
    case Act::Kind::OpenWebsite:
        openUrl(act.address);
        break;
    }
}

void ScreenNavigator::setPlaying(bool playing)
{
    // The stage hears of changes only, so repeated stops or starts do not reach its clock.
    if (playing_ == playing)
        return;
    playing_ = playing;
    stage_.setTicking(playing);
}

} // namespace roadkiosk
