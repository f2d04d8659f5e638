#include "tools/roadkiosk-tool/PictureCover.h"

#include "tools/roadkiosk-tool/CheckTexts.h"

#include <algorithm>

namespace roadkiosk {

namespace {

struct Area {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Touching edges do not hide anything.
bool overlap(const Area& a, const Area& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// `"PETA" (pt1)`: what a visitor reads on it, then its id.
std::string named(const ControlPlace& control)
{
    if (control.shown.empty())
        return control.id;
    return "\"" + control.shown + "\" (" + control.id + ")";
}

} // namespace

std::vector<CheckFinding> checkPictureCover(const std::vector<ScreenPicture>& pictures,
                                            const std::map<std::string, PictureVerdict>& verdicts,
                                            const ScreenLayouts& layouts)
{
    std::vector<CheckFinding> findings;
    // The pictures of one screen in the order they are placed: each lies over those before it.
    std::vector<std::pair<std::string, std::vector<std::pair<const ScreenPicture*, Area>>>> screens;
    for (const ScreenPicture& picture : pictures) {
        const auto verdict = verdicts.find(picture.slot.path);
        if (verdict == verdicts.end() || !verdict->second.trouble.empty())
            continue;
        const PictureSlot& slot = picture.slot;
        const Area area{slot.x, slot.y, slot.x + static_cast<double>(drawn(verdict->second.width, slot.scale)),
                        slot.y + static_cast<double>(drawn(verdict->second.height, slot.scale))};
        auto screen = std::find_if(screens.begin(), screens.end(),
                                   [&](const auto& s) { return s.first == picture.screen; });
        if (screen == screens.end())
            screen = screens.emplace(screens.end(), picture.screen,
                                     std::vector<std::pair<const ScreenPicture*, Area>>{});
        screen->second.emplace_back(&picture, area);
    }

    for (const auto& [screen, placed] : screens) {
        const auto layout = layouts.find(screen);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& [picture, area] = placed[i];
            CheckFinding finding;
            finding.severity = Severity::Warning;
            finding.file = picture->slot.path;
            std::vector<std::string> hidden;
            for (std::size_t below = 0; below < i; ++below)
                if (overlap(area, placed[below].second) && placed[below].first->slot.path != picture->slot.path) {
                    hidden.push_back("the picture " + placed[below].first->slot.path);
                    finding.effects.push_back({CheckEffect::Kind::Covered, screen, placed[below].first->slot.path});
                }
            if (layout != layouts.end()) {
                std::vector<std::string> buttons, fields;
                for (const ControlPlace& control : layout->second) {
                    const Area place{control.x, control.y, control.x + control.width, control.y + control.height};
                    if (!overlap(area, place))
                        continue;
                    (control.button ? buttons : fields).push_back(named(control));
                    finding.effects.push_back({CheckEffect::Kind::Covered, screen, control.id});
                }
                if (!buttons.empty())
                    hidden.push_back(std::string(buttons.size() == 1 ? "the button " : "the buttons ") +
                                     joined(buttons, " and "));
                if (!fields.empty())
                    hidden.push_back(std::string(fields.size() == 1 ? "the field " : "the fields ") + joined(fields, " and "));
            }
            if (hidden.empty())
                continue;
            const PictureVerdict& verdict = verdicts.at(picture->slot.path);
            finding.message = "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) +
                              " pixels" + (verdict.turned ? " as its EXIF orientation turns it" : "") +
                              ": at scale " + shortNumber(picture->slot.scale) + " from x " + shortNumber(picture->slot.x) +
                              ", y " + shortNumber(picture->slot.y) + " it is drawn " + shortNumber(area.right - area.left) +
                              " x " + shortNumber(area.bottom - area.top) + " and on " + screen + " lies over " +
                              joined(hidden, " and ") + ", which a visitor will not see or touch where it lies";
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

} // namespace roadkiosk
