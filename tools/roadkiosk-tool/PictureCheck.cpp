#include "tools/roadkiosk-tool/PictureCheck.h"

#include "nav/StageSize.h"
#include "stage/JpegDecoding.h"
#include "content/PictureSlot.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFile.h"

#include <algorithm>
#include <cmath>

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

constexpr double stageWidth = stageSize.width;
constexpr double stageHeight = stageSize.height;

// The largest picture side that stays within `room` at `scale`.
int largestFitting(double room, double scale)
{
    int pixels = static_cast<int>(std::max(0.0, std::floor(room / scale)) + 1);
    while (pixels > 0 && static_cast<double>(drawn(pixels, scale)) > room)
        --pixels;
    return pixels;
}

} // namespace

long drawn(int pixels, double scale) { return drawnLength(pixels, scale); }

PictureVerdict inspectPicture(const std::filesystem::path& folder, const std::string& relative,
                              const PicturePlacement& placement)
{
    const ContentFile content = readContentFile(folder, relative);
    if (!content.bytes)
        return {content.trouble};
    // The kiosk's own decode, so that what it shows (CMYK, YCCK, any orientation) passes here too,
    // and what it refuses is said in its own words.
    const PictureDecode decode = decodeJpeg(*content.bytes, placement);
    if (!decode.decoded())
        return {validUtf8(decode.description)};
    return {{}, decode.pixels.width(), decode.pixels.height(), decode.turned};
}

std::vector<CheckFinding> checkPicture(const std::string& path, const PictureVerdict& verdict,
                                       const std::vector<const ScreenPicture*>& placedSlots)
{
    std::vector<CheckFinding> findings;
    if (!verdict.trouble.empty()) {
        CheckFinding finding;
        finding.file = path;
        for (const ScreenPicture* slot : placedSlots)
            finding.effects.push_back({EffectKind::EmptySlot, slot->screen, path});
        finding.message = verdict.trouble + "; " + describeEffects(finding.effects);
        findings.push_back(std::move(finding));
        return findings;
    }
    for (const ScreenPicture* picture : placedSlots) {
        const PictureSlot& slot = picture->slot;
        const double right = slot.x + static_cast<double>(drawn(verdict.width, slot.scale));
        const double bottom = slot.y + static_cast<double>(drawn(verdict.height, slot.scale));
        if (right <= stageWidth && bottom <= stageHeight)
            continue;
        CheckFinding finding;
        finding.severity = Severity::Warning;
        finding.file = path;
        finding.effects.push_back({EffectKind::OffStage, picture->screen, path});
        std::string past;
        if (right > stageWidth)
            past = shortNumber(right - stageWidth) + " past the right edge";
        if (bottom > stageHeight)
            past += (past.empty() ? "" : " and ") + shortNumber(bottom - stageHeight) + " past the bottom";
        finding.message = "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) +
                          " pixels" + (verdict.turned ? " as its EXIF orientation turns it" : "") + ": at scale " + shortNumber(slot.scale) + " from x " + shortNumber(slot.x) + ", y " +
                          shortNumber(slot.y) + " it reaches " + past + " of the " + std::to_string(stageSize.width) + " x " +
                          std::to_string(stageSize.height) + " stage; at most " +
                          std::to_string(largestFitting(stageWidth - slot.x, slot.scale)) + " x " +
                          std::to_string(largestFitting(stageHeight - slot.y, slot.scale)) + " pixels fit this slot; " +
                          describeEffects(finding.effects);
        findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace roadkiosk
