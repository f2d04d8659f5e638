#pragma once

#include "content/PictureSlot.h"
#include "content/XmlFileLoad.h"
#include "nav/Act.h"
#include "nav/ScreenCatalogue.h"
#include "nav/StageEvents.h"
#include "nav/StagePort.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// What the zoom and pan listeners of a clip do with one step on one object.
struct GestureHandlers {
    std::function<ItemTransform(const ItemTransform&, double factorX, double factorY)> zoom;
    std::function<ItemTransform(const ItemTransform&, double offsetX, double offsetY)> pan;
};

struct WiredControl {
    std::string controlId;
    Act act;
};

// Outcomes of the loads so far, for the tool and the tests.
struct LoadCounts {
    std::size_t bound = 0;
    std::size_t failed = 0;
    std::size_t dropped = 0;
};

// Shows one position of the timeline at a time, runs each entered position's setup and carries
// out the acts of the wired buttons. Nothing else decides which screen is shown.
class ScreenNavigator final : public StageEvents {
public:
    ScreenNavigator(const ScreenCatalogue& catalogue, StagePort& stage);

    // Start-up: the first position, playing.
    void start();
    // For the tool: rests on a position, labelled or not, as a Stop navigation would.
    void enterPosition(std::size_t index);
    // For the tool: clears the picture layer, which no control does in one go.
    void removeAllPictures();

    // Operations of the acts.
    void showScreen(const ScreenRef& target, NavMode mode);
    void exitApp();
    void openUrl(std::string_view address);

    // Operations of the setups.
    void stopDisplay();
    void wireClick(std::string controlId, Act act);
    void applyAccessibilitySettings(std::string_view fieldId);
    void startXmlFileLoad(std::string filePath, std::vector<FieldBinding> bindings);
    PictureSlot placePicture(std::string path, double x, double y, double scale);
    void removePicture(const PictureSlot& slot);
    void switchToGestureInput();
    void listenForGestures(std::string clipId, GestureHandlers handlers);

    // Where an idle kiosk returns to; without one it stays where the last visitor left it.
    void returnWhenIdleTo(ScreenRef target) { idleTarget_ = std::move(target); }
    // Told of each screen a visitor opens: where a tap's navigation comes to rest on a setup. The
    // start, the idle return and the advance through the introduction are nobody's visit.
    void watchVisits(std::function<void(const Position&)> opened) { visitOpened_ = std::move(opened); }

    // Events from the stage.
    void tick() override;
    void controlClicked(std::string_view controlId) override;
    void fileRead(RequestId request, const RecordValues& values) override;
    void pictureArrived(RequestId slot, bool decoded) override;
    void zoomStep(std::string_view target, double factorX, double factorY) override;
    void panStep(std::string_view target, double offsetX, double offsetY) override;
    void idle() override;

    // What is shown, for the tool and the tests.
    std::size_t position() const { return current_ + 1; } // counted from 1
    const Position& currentPosition() const { return catalogue_.at(current_); }
    bool playing() const { return playing_; }
    bool ended() const { return ended_; }
    VisitNumber visit() const { return visit_; }
    const std::vector<WiredControl>& wiredControls() const { return wired_; }
    // The clip whose gestures this visit listens for; empty if none.
    const std::string& gestureClip() const { return gestureClip_; }
    const std::vector<PictureSlot>& pictures() const { return pictures_.onLayer(); }
    // The current visit's loads that are still reading, in the order its setup started them.
    std::vector<XmlFileLoad> loadsReading() const { return loads_.inProgress(); }
    const LoadCounts& loadCounts() const { return loadCounts_; }
    const ScreenCatalogue& catalogue() const { return catalogue_; }

private:
    void enter(std::size_t index);
    void perform(const Act& act);
    void setPlaying(bool playing);

    const ScreenCatalogue& catalogue_;
    StagePort& stage_;
    std::size_t current_ = 0;
    bool playing_ = false;
    bool ended_ = false;
    VisitNumber visit_ = 0;
    RequestId nextRequest_ = 1;
    std::vector<WiredControl> wired_;
    std::vector<RequestId> visitPictures_; // this visit's slots, in the order placed
    std::string gestureClip_;
    GestureHandlers gestureHandlers_;
    std::optional<ScreenRef> idleTarget_;
    std::function<void(const Position&)> visitOpened_;
    bool visitorMoving_ = false; // a tap's navigation that has not yet come to rest on a setup
    XmlFileLoads loads_;
    PictureSlots pictures_;
    LoadCounts loadCounts_;
};

} // namespace roadkiosk
