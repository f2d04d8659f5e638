/*
 * Works out where each decoded picture is drawn on its screens and reports those that run off the
 * stage or overlap another picture, a button or a field. checkPicturePlaces groups the pictures by
 * screen, keeping their order, because that order decides which lies on top. checkScreen then
 * compares each picture with the others and with the screen's controls and builds one message from
 * the clauses that apply. largestClear adds the advice: the biggest size that would fit the same
 * slot. All areas are in stage units, with x growing to the right and y downward.
 */
#include "tools/roadkiosk-tool/PictureCover.h"

#include "nav/StageSize.h"
#include "tools/roadkiosk-tool/CheckTexts.h"

#include <algorithm>
#include <cmath>

namespace roadkiosk {

namespace {

constexpr double stageWidth = stageSize.width;
constexpr double stageHeight = stageSize.height;

struct Area {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Touching edges do not hide anything.
bool overlap(const Area& a, const Area& b)
{
    // The comparison is strict: an area ending at x 100 and one starting at x 100 give 100 > 100,
    // which is no overlap.
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool holds(const Area& area, double x, double y)
{
    // The left and top edges belong to the area, the right and bottom ones do not, so a point on
    // the seam of two adjoining areas is held by one of them only.
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// `"PETA" (pt1)`: what a visitor reads on it, then its id.
std::string named(const ControlPlace& control)
{
    if (control.shown.empty())
        return control.id;
    return "\"" + control.shown + "\" (" + control.id + ")";
}

// The largest picture side whose drawn length stays within `room`.
int pixelsWithin(double room, double scale)
{
    if (room <= 0)
        return 0;
    // Starts one pixel above the plain quotient, since rounding may let that one still fit, and
    // steps down until the drawn length does. A room of 100 at scale 0.5 starts at 201. The scale
    // must be above zero.
    int pixels = static_cast<int>(std::floor(room / scale)) + 1;
    while (pixels > 0 && static_cast<double>(drawn(pixels, scale)) > room)
        --pixels;
    return pixels;
}

struct Size {
    int width = 0, height = 0;
};

// The largest size a picture drawn from the slot may have and still stay on the stage and lie
// over none of `obstacles`. A wider picture may have to be lower: of the sizes that cannot grow
// either way, the one that holds the largest copy of the picture's own shape.
Size largestClear(const PictureSlot& slot, const PictureVerdict& verdict, const std::vector<Area>& obstacles)
{
    std::vector<const Area*> ahead; // those a picture from the slot can reach
    // A picture grows only to the right and downward from its slot, so an area that ends at or
    // before the slot on either axis cannot be met.
    for (const Area& area : obstacles)
        if (area.right > slot.x && area.bottom > slot.y)
            ahead.push_back(&area);
    const int widest = pixelsWithin(stageWidth - slot.x, slot.scale);
    // The widths worth trying: as far as the stage's edge, or just up to the left edge of an
    // obstacle. Any width between two of these could grow without losing height.
    std::vector<int> widths{widest};
    for (const Area* area : ahead)
        if (area->left > slot.x)
            widths.push_back(std::min(widest, pixelsWithin(area->left - slot.x, slot.scale)));
    Size best;
    double bestShare = 0;
    for (const int width : widths) {
        if (width <= 0)
            continue;
        const double right = slot.x + static_cast<double>(drawn(width, slot.scale));
        double room = stageHeight - slot.y;
        // Only what begins left of the picture's right edge limits its height, and the highest
        // such top wins. With 800 x 600 free at scale 1 and an obstacle at left 300, top 200, the
        // choices are 800 x 200 and 300 x 600.
        for (const Area* area : ahead)
            if (area->left < right)
                room = std::min(room, area->top - slot.y);
        const int height = pixelsWithin(room, slot.scale);
        if (height <= 0)
            continue;
        // How far the picture's own shape can be scaled to fit. For a 400 x 300 picture, 300 x 600
        // gives min(0.75, 2) = 0.75 and 800 x 200 gives min(2, 0.67) = 0.67, so the first is
        // chosen.
        const double share = std::min(static_cast<double>(width) / verdict.width,
                                      static_cast<double>(height) / verdict.height);
        // Equal shares go to the larger area, multiplied as long long so that the product cannot
        // overflow an int.
        if (share > bestShare || (share == bestShare && static_cast<long long>(width) * height >
                                                            static_cast<long long>(best.width) * best.height)) {
            best = {width, height};
            bestShare = share;
        }
    }
    // Still 0 x 0 when no width left any height, which the caller reads as no picture fitting.
    return best;
}

// Points into the pictures and verdicts given to checkPicturePlaces, so it must not outlive that
// call.
struct Placed {
    const ScreenPicture* picture;
    const PictureVerdict* verdict;
    Area area;
};

std::string measuredClause(const Placed& placed)
{
    const PictureVerdict& verdict = *placed.verdict;
    const PictureSlot& slot = placed.picture->slot;
    // Left open after "it" on purpose: checkScreen goes on with "reaches ..." or "is drawn ...".
    return "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) + " pixels" +
           (verdict.turned ? " as its EXIF orientation turns it" : "") + ": at scale " + shortNumber(slot.scale) +
           " from x " + shortNumber(slot.x) + ", y " + shortNumber(slot.y) + " it ";
}

// Call it only for an area beyond the right edge or the bottom; otherwise there is no distance to
// name.
std::string pastTheStage(const Area& area)
{
    std::string past;
    if (area.right > stageWidth)
        past = shortNumber(area.right - stageWidth) + " past the right edge";
    if (area.bottom > stageHeight)
        past += (past.empty() ? "" : " and ") + shortNumber(area.bottom - stageHeight) + " past the bottom";
    return "reaches " + past + " of the " + std::to_string(stageSize.width) + " x " + std::to_string(stageSize.height) +
           " stage";
}

std::string pictures(const std::vector<std::string>& paths)
{
    return std::string(paths.size() == 1 ? "the picture " : "the pictures ") + joined(paths, " and ");
}

// The findings of one screen's pictures, in the order they are placed: each is drawn over those
// placed before it.
void checkScreen(const std::string& screen, const std::vector<Placed>& placed, const std::vector<ControlPlace>* controls,
                 std::vector<CheckFinding>& findings)
{
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& it = placed[i];
        const PictureSlot& slot = it.picture->slot;
        CheckFinding finding;
        finding.file = slot.path;
        finding.severity = Severity::Warning;
        const bool offStage = it.area.right > stageWidth || it.area.bottom > stageHeight;
        if (offStage)
            finding.effects.push_back({CheckEffect::Kind::OffStage, screen, slot.path});

        std::vector<Area> obstacles;
        std::vector<std::string> over, under, buttons, fields;
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const Placed& other = placed[j];
            // This one begins where the other is drawn: no size of it keeps clear, the overlap is the other's.
            if (j == i || other.picture->slot.path == slot.path || holds(other.area, slot.x, slot.y))
                continue;
            // Kept even when the two do not overlap now, because largestClear must know everything
            // that a larger picture could run into.
            obstacles.push_back(other.area);
            if (!overlap(it.area, other.area))
                continue;
            // Placed earlier means drawn below, so here the other picture is the covered one; in
            // the other branch it is this one. The effect names whichever is hidden.
            if (j < i) {
                over.push_back(other.picture->slot.path);
                finding.effects.push_back({CheckEffect::Kind::Covered, screen, other.picture->slot.path});
            } else {
                under.push_back(other.picture->slot.path);
                finding.effects.push_back({CheckEffect::Kind::Covered, screen, slot.path});
            }
        }
        // Null when the screen's layout is not known: pictures are then compared with each other
        // only, and the advice below claims no more than that.
        if (controls)
            for (const ControlPlace& control : *controls) {
                const Area place{control.x, control.y, control.x + control.width, control.y + control.height};
                obstacles.push_back(place);
                if (!overlap(it.area, place))
                    continue;
                (control.button ? buttons : fields).push_back(named(control));
                finding.effects.push_back({CheckEffect::Kind::Covered, screen, control.id});
            }
        if (!offStage && over.empty() && under.empty() && buttons.empty() && fields.empty())
            continue;
        // Hiding something a visitor reads or presses is an error; running off the stage or
        // overlapping pictures alone stays a warning.
        if (!buttons.empty() || !fields.empty())
            finding.severity = Severity::Error;

        std::vector<std::string> hidden;
        if (!over.empty())
            hidden.push_back(pictures(over));
        if (!buttons.empty())
            hidden.push_back(std::string(buttons.size() == 1 ? "the button " : "the buttons ") + joined(buttons, " and "));
        if (!fields.empty())
            hidden.push_back(std::string(fields.size() == 1 ? "the field " : "the fields ") + joined(fields, " and "));
        std::string lies;
        if (!hidden.empty())
            lies = "over " + joined(hidden, " and ") + ", which a visitor will not see or touch where it lies";
        // One picture can lie over some things and under others, so this clause has to stand alone
        // or follow the one before it.
        if (!under.empty())
            lies += std::string(lies.empty() ? "" : ", and ") + "under " + pictures(under) +
                    (under.size() == 1 ? ", which hides part of it" : ", which hide parts of it");

        finding.message = measuredClause(it);
        if (offStage)
            finding.message += pastTheStage(it.area);
        if (!lies.empty())
            finding.message += std::string(offStage ? ", and " : "") + "is drawn " +
                               shortNumber(it.area.right - it.area.left) + " x " +
                               shortNumber(it.area.bottom - it.area.top) + " and on " + screen + " lies " + lies;
        const Size clear = largestClear(slot, *it.verdict, obstacles);
        const std::string clearOf = controls ? "over nothing" : "over no other picture";
        // A width above zero implies a height above zero, as largestClear sets both together.
        if (clear.width > 0)
            finding.message += "; at most " + std::to_string(clear.width) + " x " + std::to_string(clear.height) +
                               " pixels fit this slot, on the stage and " + clearOf;
        else
            finding.message += "; no picture fits this slot on the stage and " + clearOf;
        // The size the screen is made for, which a larger picture that fits still leaves off centre.
        const ScreenPicture& picture = *it.picture;
        // A framed width of zero means that no such size is known. The size is mentioned only when
        // it also fits the clear space, so the message does not recommend one that would overlap.
        if (picture.framedWidth > 0 && picture.framedWidth <= clear.width && picture.framedHeight <= clear.height)
            finding.message += ", and " + std::to_string(picture.framedWidth) + " x " +
                               std::to_string(picture.framedHeight) + " fill its frame";
        // With an overlap the message has already told what is hidden; a picture that is only off
        // the stage still needs its effect put into words.
        if (offStage && lies.empty())
            finding.message += "; " + describeEffects(finding.effects);
        findings.push_back(std::move(finding));
    }
}

} // namespace

std::vector<CheckFinding> checkPicturePlaces(const std::vector<ScreenPicture>& pictures,
                                             const std::map<std::string, PictureVerdict>& verdicts,
                                             const ScreenLayouts& layouts)
{
    // A vector searched by name, not a map, so that screens are reported in the order the pictures
    // first name them and not alphabetically.
    std::vector<std::pair<std::string, std::vector<Placed>>> screens;
    for (const ScreenPicture& picture : pictures) {
        const auto verdict = verdicts.find(picture.slot.path);
        // A picture without a verdict, or one that does not decode, has no size and so no area; it
        // neither covers anything nor is covered.
        if (verdict == verdicts.end() || !verdict->second.trouble.empty())
            continue;
        const PictureSlot& slot = picture.slot;
        const Area area{slot.x, slot.y, slot.x + static_cast<double>(drawn(verdict->second.width, slot.scale)),
                        slot.y + static_cast<double>(drawn(verdict->second.height, slot.scale))};
        auto screen = std::find_if(screens.begin(), screens.end(),
                                   [&](const auto& s) { return s.first == picture.screen; });
        if (screen == screens.end())
            screen = screens.emplace(screens.end(), picture.screen, std::vector<Placed>{});
        // Appending keeps the order of `pictures`, which checkScreen takes as the drawing order.
        screen->second.push_back({&picture, &verdict->second, area});
    }
    std::vector<CheckFinding> findings;
    for (const auto& [screen, placed] : screens) {
        const auto layout = layouts.find(screen);
        checkScreen(screen, placed, layout == layouts.end() ? nullptr : &layout->second, findings);
    }
    return findings;
}

} // namespace roadkiosk
