#include "tools/roadkiosk-tool/PictureCheck.h"

#include "stage/JpegDecoding.h"
#include "content/PictureSlot.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFile.h"

#include <turbojpeg.h>

#include <string_view>

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

std::string_view otherPictureKind(std::string_view bytes)
{
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return "a PNG";
    if (bytes.substr(0, 4) == "GIF8")
        return "a GIF";
    if (bytes.substr(0, 2) == "BM")
        return "a BMP";
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        return "a WebP";
    return {};
}

} // namespace

long drawn(int pixels, double scale) { return drawnLength(pixels, scale); }

PictureVerdict inspectPicture(const std::filesystem::path& folder, const std::string& relative)
{
    const ContentFile content = readContentFile(folder, relative);
    if (!content.bytes)
        return {content.trouble};
    const std::string& bytes = *content.bytes;
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        const std::string_view kind = otherPictureKind(bytes);
        return {kind.empty() ? "is not a JPEG" : "is " + std::string(kind) + " picture, not a JPEG"};
    }
    PictureVerdict verdict;
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return {"cannot be checked: no JPEG decoder"};
    int subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()), &verdict.width, &verdict.height, &subsampling,
                            &colourspace) != 0)
        verdict.trouble = "is not a decodable JPEG (" + validUtf8(tjGetErrorStr2(decoder)) + ")";
    else if (verdict.width <= 0 || verdict.height <= 0)
        verdict.trouble = "is not a decodable JPEG (it gives no picture size)";
    tjDestroy(decoder);
    if (!verdict.trouble.empty())
        return verdict;
    if (static_cast<long long>(verdict.width) * verdict.height > pictureLimitPixels) {
        verdict.trouble = "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) +
                          " pixels, more than the kiosk decodes (" + std::to_string(pictureLimitPixels) +
                          " pixels, e.g. 4096 x 4096)";
        return verdict;
    }
    // The kiosk's own decoder, so that what it shows (CMYK, YCCK, any orientation) passes here too.
    const QImage shown = decodeJpeg(bytes);
    if (shown.isNull()) {
        verdict.trouble = "cannot be decoded: it is truncated or damaged";
        return verdict;
    }
    verdict.turned = shown.width() != verdict.width;
    verdict.width = shown.width();
    verdict.height = shown.height();
    return verdict;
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
    }
    return findings;
}

} // namespace roadkiosk
