/*
 * Decodes one picture as the kiosk would and, when that fails, makes a finding that names each
 * screen left with an empty slot.
 */
#include "tools/roadkiosk-tool/PictureCheck.h"

#include "stage/JpegDecoding.h"
#include "content/PictureSlot.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFile.h"

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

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
    // The empty trouble marks success, and only then do the sizes mean anything.
    return {{}, decode.pixels.width(), decode.pixels.height(), decode.turned};
}

std::vector<CheckFinding> checkPicture(const std::string& path, const PictureVerdict& verdict,
                                       const std::vector<const ScreenPicture*>& placedSlots)
{
    std::vector<CheckFinding> findings;
    // A picture that decodes gives no finding here, whatever its size.
    if (!verdict.trouble.empty()) {
        CheckFinding finding;
        finding.file = path;
        // One finding per file with one effect per slot: a bad picture placed on three screens is
        // reported once, with three effects.
        for (const ScreenPicture* slot : placedSlots)
            finding.effects.push_back({EffectKind::EmptySlot, slot->screen, path});
        // Comes after the loop because the text is made from the effects gathered there.
        finding.message = verdict.trouble + "; " + describeEffects(finding.effects);
        findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace roadkiosk
