#pragma once

#include "nav/StagePort.h"

#include <optional>
#include <string_view>

namespace roadkiosk {

// The port the setups run on: nothing is ever read or decoded, so every load a setup starts is
// still in progress afterwards and can be read back from the navigator.

class NullStage final : public StagePort {
public:
    void showContent(const ScreenContent&) override {}
    void connectClick(std::string_view) override {}
    void applyAccessibilitySettings(std::string_view) override {}
    void setTicking(bool) override {}
    void endProgram() override {}
    void openAddress(std::string_view) override {}
    void switchToGestureInput() override {}
    void listenForGestures(std::string_view) override {}
    std::optional<ItemTransform> transformOf(std::string_view) override { return std::nullopt; }
    void setTransform(std::string_view, const ItemTransform&) override {}
    void readFile(RequestId, std::string_view) override {}
    void createPicture(RequestId) override {}
    void putPictureOnTop(RequestId) override {}
    void startPictureRead(RequestId, std::string_view) override {}
    void setPicturePosition(RequestId, double, double) override {}
    void setPictureScale(RequestId, double) override {}
    void removePicture(RequestId) override {}
    bool setFieldText(std::string_view, std::string_view) override { return true; }
};

} // namespace roadkiosk
