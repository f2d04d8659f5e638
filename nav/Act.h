#pragma once

#include "nav/ScreenRef.h"

#include <string>
#include <utility>

namespace roadkiosk {

// The one thing a wired button does, fixed when its screen's setup wires it. Made only by the
// named constructors: an act nobody chose, such as ending the program, cannot arise by default.
struct Act {
    enum class Kind { Navigate, RemovePicturesThenNavigate, Exit, OpenWebsite };

    Kind kind;
    ScreenRef target;
    NavMode mode;
    std::string address; // OpenWebsite only

    static Act navigate(ScreenRef target, NavMode mode = NavMode::Play)
    {
        return {Kind::Navigate, std::move(target), mode, {}};
    }
    // Leaves a screen with pictures: its pictures go first, then Play to the target.
    static Act removePicturesThenNavigate(ScreenRef target)
    {
        return {Kind::RemovePicturesThenNavigate, std::move(target), NavMode::Play, {}};
    }
    static Act exit() { return {Kind::Exit, {}, NavMode::Play, {}}; }
    static Act openWebsite(std::string address) { return {Kind::OpenWebsite, {}, NavMode::Play, std::move(address)}; }

    friend bool operator==(const Act&, const Act&) = default;

private:
    Act(Kind ofKind, ScreenRef to, NavMode inMode, std::string websiteAddress)
        : kind(ofKind), target(std::move(to)), mode(inMode), address(std::move(websiteAddress))
    {
    }
};

} // namespace roadkiosk
