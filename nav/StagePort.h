#pragma once

#include "content/FileReader.h"
#include "content/PictureLayer.h"
#include "content/XmlFileLoad.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace roadkiosk {

// One entry of a list handed to screen content: named texts ("id", "caption" ...).
using ContentRecord = std::map<std::string, std::string, std::less<>>;

// A value handed to a position's screen content when it is instantiated.
struct ContentProperty {
    std::string name;
    std::variant<std::string, int, std::vector<std::string>, std::vector<ContentRecord>> value;

    friend bool operator==(const ContentProperty&, const ContentProperty&) = default;
};

// Which component of the screen content a position shows, with its row's values.
struct ScreenContent {
    std::string component;
    std::vector<ContentProperty> properties;

    friend bool operator==(const ScreenContent&, const ScreenContent&) = default;
};

// Position and the two scales of an object that gestures move.
struct ItemTransform {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;

    friend bool operator==(const ItemTransform&, const ItemTransform&) = default;
};

// The platform under the core: the one interface through which it shows and reads anything.
class StagePort : public FileReader, public PictureLayer, public FieldTexts {
public:
    // Destroys the shown content, its controls with it, and instantiates the new one afresh.
    virtual void showContent(const ScreenContent& content) = 0;
    // From now on a click on this control of the shown content is reported by controlClicked.
    virtual void connectClick(std::string_view controlId) = 0;
    // Applies the accessibility settings the screen content attaches to this field.
    virtual void applyAccessibilitySettings(std::string_view fieldId) = 0;
    // The display-rate ticks run only while the display plays.
    virtual void setTicking(bool on) = 0;
    virtual void endProgram() = 0;
    virtual void openAddress(std::string_view address) = 0;
    // Touches with several fingers arrive as zoom and pan steps from now on, for the whole run.
    virtual void switchToGestureInput() = 0;
    // Gestures on this clip of the shown content, or on objects inside it, are reported.
    virtual void listenForGestures(std::string_view clipId) = 0;
    virtual std::optional<ItemTransform> transformOf(std::string_view objectId) = 0;
    virtual void setTransform(std::string_view objectId, const ItemTransform& transform) = 0;
};

// What the platform reports to the core, one event at a time on the interface thread.
class StageEvents {
public:
    virtual ~StageEvents() = default;
    virtual void tick() = 0;
    virtual void controlClicked(std::string_view controlId) = 0;
    virtual void fileRead(RequestId request, std::string_view text) = 0;
    virtual void pictureArrived(RequestId slot, bool decoded) = 0;
    virtual void zoomStep(std::string_view target, double factorX, double factorY) = 0;
    virtual void panStep(std::string_view target, double offsetX, double offsetY) = 0;
};

} // namespace roadkiosk
