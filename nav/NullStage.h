#pragma once

#include "nav/StagePort.h"

namespace roadkiosk {

// A stage that shows nothing and reads nothing: every load and picture a setup starts stays in
// progress, to be read back from the navigator. Override what a use needs to see.
class NullStage : public StagePort {
public:
    void showContent(const ScreenContent&) override {}
    void applyAccessibilitySettings(std::string_view) override {}
    // Every field is taken, as if the screen had it.
    bool setFieldText(std::string_view, std::string_view) override { return true; }
    void connectClick(std::string_view) override {}
    void readFile(RequestId, std::string_view, std::span<const FieldBinding>) override {}
    void createPicture(RequestId) override {}
    void putPictureOnTop(RequestId) override {}
    void startPictureRead(RequestId, std::string_view) override {}
    void setPictureScale(RequestId, double) override {}
    void setPicturePosition(RequestId, double, double) override {}
    void removePicture(RequestId) override {}
    void setTicking(bool) override {}
    void endProgram() override {}
    void openAddress(std::string_view) override {}
    void switchToGestureInput() override {}
    void listenForGestures(std::string_view) override {}
    std::optional<ItemTransform> transformOf(std::string_view) override { return std::nullopt; }
    void setTransform(std::string_view, const ItemTransform&) override {}
};

} // namespace roadkiosk
