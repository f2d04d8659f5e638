#pragma once

#include "screens/Timeline.h"
#include "tests/support/FakeStage.h"

#include <string>

namespace roadkiosk::testing {

inline constexpr const char* testWebsite = "https://www.example.org/jalan-nasional";

// The whole timeline on the fake stage. Tests jump straight to the screen under test.
struct Kiosk {
    FakeStage stage;
    ScreenCatalogue catalogue = buildTimeline(testWebsite);
    ScreenNavigator navigator{catalogue, stage};

    Kiosk() { stage.events = &navigator; }

    // Enters a screen as a control would, and lets the display come to rest.
    int show(const std::string& label, const std::string& scene, NavMode mode = NavMode::Play)
    {
        return show({label, scene}, mode);
    }
    int show(const ScreenRef& screen, NavMode mode = NavMode::Play)
    {
        navigator.showScreen(screen, mode);
        return settle(navigator);
    }
    // A tap as the stage delivers it: only connected controls report clicks.
    int click(const std::string& controlId)
    {
        if (std::find(stage.connected.begin(), stage.connected.end(), controlId) != stage.connected.end())
            navigator.controlClicked(controlId);
        return settle(navigator);
    }
    const std::string& label() const { return navigator.currentPosition().label; }
    const std::string& scene() const { return navigator.currentPosition().scene; }
    std::vector<std::string> wired() const
    {
        std::vector<std::string> ids;
        for (const WiredControl& w : navigator.wiredControls())
            ids.push_back(w.controlId);
        return ids;
    }
};

} // namespace roadkiosk::testing
