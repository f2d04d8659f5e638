#include "stage/JpegDecoding.h"

#include <QTransform>

#include <turbojpeg.h>

#include <cstdint>

namespace roadkiosk {

namespace {

constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t shortType = 3;

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// A TIFF block as EXIF holds it, with every read bounded by the block.
class TiffBlock {
public:
    explicit TiffBlock(std::string_view bytes) : bytes_(bytes) {}

    bool readable() const
    {
        if (bytes_.size() < 8)
            return false;
        const std::string_view order = bytes_.substr(0, 2);
        if (order != "II" && order != "MM")
            return false;
        return read16(2) == 42;
    }

    // The orientation entry of the first directory, or 1.
    int orientation() const
    {
        const std::uint32_t directory = read32(4);
        if (directory > bytes_.size() || bytes_.size() - directory < 2)
            return 1;
        const std::uint32_t entries = read16(directory);
        if (directory + 2 + 12ULL * entries > bytes_.size())
            return 1; // a directory that does not fit its block is damaged
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::size_t at = directory + 2 + 12 * static_cast<std::size_t>(i);
            if (read16(at) != orientationTag)
                continue;
            if (read16(at + 2) != shortType || read32(at + 4) != 1)
                return 1;
            const unsigned value = read16(at + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
        return 1;
    }

private:
    bool bigEndian() const { return bytes_[0] == 'M'; }
    std::uint32_t read16(std::size_t at) const
    {
        const unsigned a = byteAt(bytes_, at), b = byteAt(bytes_, at + 1);
        return bigEndian() ? (a << 8) | b : (b << 8) | a;
    }
    std::uint32_t read32(std::size_t at) const
    {
        const std::uint32_t a = read16(at), b = read16(at + 2);
        return bigEndian() ? (a << 16) | b : (b << 16) | a;
    }

    std::string_view bytes_;
};

// Shows a stored picture the way its orientation says it was meant to be seen.
QImage turnedUpright(const QImage& stored, int orientation)
{
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.mirrored(true, true);
    case 4: return stored.mirrored(false, true);
    case 5: return stored.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6: return stored.transformed(QTransform().rotate(90));
    case 7: return stored.transformed(QTransform().rotate(-90)).mirrored(true, false);
    case 8: return stored.transformed(QTransform().rotate(-90));
    default: return stored;
    }
}

// CMYK as Adobe's programs store it, each value inverted (255 is no ink), to RGB, in place.
void cmykToRgb(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            const unsigned k = pixel[3];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uchar>((pixel[channel] * k + 127) / 255);
            pixel[3] = 255;
        }
    }
}

} // namespace

int exifOrientation(std::string_view bytes)
{
    std::size_t at = 2; // after the start marker
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            break;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the first scan, or the end
            break;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { // no length
            at += 2;
            continue;
        }
        const std::size_t length = (byteAt(bytes, at + 2) << 8) | byteAt(bytes, at + 3);
        if (length < 2 || length > bytes.size() - at - 2)
            break;
        const std::string_view segment = bytes.substr(at + 4, length - 2);
        if (marker == 0xE1 && segment.substr(0, 6) == std::string_view("Exif\0\0", 6)) {
            const TiffBlock tiff(segment.substr(6));
            return tiff.readable() ? tiff.orientation() : 1;
        }
        at += 2 + length;
    }
    return 1;
}

QImage decodeJpeg(std::string_view bytes)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return {};
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    QImage image;
    if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colourspace) == 0 && width > 0 &&
        height > 0 && static_cast<long long>(width) * height <= pictureLimitPixels) {
        // TurboJPEG gives CMYK only as CMYK; it has the same four bytes a pixel as RGBX.
        const bool inks = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
        image = QImage(width, height, QImage::Format_RGBX8888);
        if (image.isNull() ||
            tjDecompress2(decoder, data, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height,
                          inks ? TJPF_CMYK : TJPF_RGBX,
                          TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT) != 0)
            image = QImage();
        else if (inks)
            // Inverted with or without the Adobe segment: every common viewer reads them so, and
            // the maintainer sees the picture in one of those.
            cmykToRgb(image);
    }
    tjDestroy(decoder);
    if (image.isNull())
        return image;
    return turnedUpright(image, exifOrientation(bytes));
}

} // namespace roadkiosk
