#include "stage/JpegDecoding.h"

#include "content/PictureSlot.h"
#include "nav/StageSize.h"

#include <QPointF>
#include <QRectF>
#include <QSysInfo>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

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

// A point of a stored picture of `stored` size where the upright picture shows it, and back.
QPointF uprightPoint(QPointF p, QSizeF stored, int orientation)
{
    const double w = stored.width(), h = stored.height();
    switch (orientation) {
    case 2: return {w - p.x(), p.y()};
    case 3: return {w - p.x(), h - p.y()};
    case 4: return {p.x(), h - p.y()};
    case 5: return {p.y(), p.x()};
    case 6: return {h - p.y(), p.x()};
    case 7: return {h - p.y(), w - p.x()};
    case 8: return {p.y(), w - p.x()};
    default: return p;
    }
}
QPointF storedPoint(QPointF q, QSizeF stored, int orientation)
{
    const double w = stored.width(), h = stored.height();
    switch (orientation) {
    case 2: return {w - q.x(), q.y()};
    case 3: return {w - q.x(), h - q.y()};
    case 4: return {q.x(), h - q.y()};
    case 5: return {q.y(), q.x()};
    case 6: return {q.y(), h - q.x()};
    case 7: return {w - q.y(), h - q.x()};
    case 8: return {w - q.y(), q.x()};
    default: return q;
    }
}

QRectF uprightArea(const QRectF& area, QSizeF stored, int orientation)
{
    return QRectF(uprightPoint(area.topLeft(), stored, orientation), uprightPoint(area.bottomRight(), stored, orientation))
        .normalized();
}
QRectF storedArea(const QRectF& area, QSizeF stored, int orientation)
{
    return QRectF(storedPoint(area.topLeft(), stored, orientation), storedPoint(area.bottomRight(), stored, orientation))
        .normalized();
}

// CMYK as Adobe's programs store it, each value inverted (255 is no ink), to RGB, in place: four
// bytes C, M, Y, K become one opaque RGB32 pixel.
void inksToRgb(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto* inks = reinterpret_cast<const uchar*>(pixel + x);
            const unsigned k = inks[3];
            const auto channel = [&](int c) { return static_cast<int>((inks[c] * k + 127) / 255); };
            pixel[x] = qRgb(channel(0), channel(1), channel(2));
        }
    }
}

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

// libjpeg reports a failure by a jump out of its call: every C++ object that the jump passes is
// in `Decompression`, made before the first call and destroyed after the last.
struct Failure {
    jpeg_error_mgr manager; // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool tooManyScans = false;
};

[[noreturn]] void failed(j_common_ptr info)
{
    auto* failure = reinterpret_cast<Failure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// A warning is damaged data: the picture would show in part grey.
void warned(j_common_ptr info, int level)
{
    if (level < 0)
        failed(info);
}

void scanCounted(j_common_ptr info)
{
    if (!info->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > pictureScanLimit) {
        auto* failure = reinterpret_cast<Failure*>(info->err);
        failure->tooManyScans = true;
        std::longjmp(failure->jump, 1);
    }
}

struct Decompression {
    jpeg_decompress_struct info{};
    Failure failure;
    jpeg_progress_mgr progress{};
    bool created = false;
    QImage rows;      // the decoded part, as stored, at the reduced scale
    QRect rowsArea;   // where it lies in the stored picture at that scale
    QSize reduced;    // the stored picture at that scale
    bool noMemory = false;

    Decompression()
    {
        info.err = jpeg_std_error(&failure.manager);
        failure.manager.error_exit = failed;
        failure.manager.emit_message = warned;
        progress.progress_monitor = scanCounted;
    }
    ~Decompression()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;
};

bool readHeader(Decompression& d, std::string_view bytes)
{
    if (setjmp(d.failure.jump))
        return false;
    d.created = true; // a creation cut short leaves nothing that its destruction cannot take
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

// Decodes `wanted` of the stored picture at `eighths` / 8 of its size, where wanted is not empty;
// every other row is read past, so that damage anywhere fails as it would in a whole decode.
bool decodeRows(Decompression& d, int eighths, const QRectF& wanted)
{
    if (setjmp(d.failure.jump))
        return false;
    jpeg_decompress_struct& info = d.info;
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB);
    info.scale_num = static_cast<unsigned>(eighths);
    info.scale_denom = 8;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    d.reduced = QSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (!wanted.isEmpty()) {
        const double factor = eighths / 8.0;
        const auto clampTo = [](double value, JDIMENSION limit) {
            return static_cast<JDIMENSION>(std::clamp(value, 0.0, static_cast<double>(limit)));
        };
        JDIMENSION left = clampTo(std::floor(wanted.left() * factor), info.output_width);
        const JDIMENSION right = clampTo(std::ceil(wanted.right() * factor), info.output_width);
        const JDIMENSION top = clampTo(std::floor(wanted.top() * factor), info.output_height);
        const JDIMENSION bottom = clampTo(std::ceil(wanted.bottom() * factor), info.output_height);
        if (right > left && bottom > top) {
            JDIMENSION width = right - left;
            if (width < info.output_width)
                jpeg_crop_scanline(&info, &left, &width); // moves left to a block's edge
            d.rows = QImage(static_cast<int>(width), static_cast<int>(bottom - top), QImage::Format_RGB32);
            if (d.rows.isNull()) {
                d.noMemory = true;
                return false;
            }
            d.rowsArea = QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                               static_cast<int>(bottom - top));
            if (top > 0)
                jpeg_skip_scanlines(&info, top);
            while (info.output_scanline < bottom) {
                JSAMPROW row = d.rows.scanLine(static_cast<int>(info.output_scanline - top));
                if (jpeg_read_scanlines(&info, &row, 1) != 1) {
                    std::snprintf(d.failure.message, sizeof d.failure.message, "it gives fewer rows than it says");
                    return false;
                }
            }
            if (inks)
                // Inverted with or without the Adobe segment: every common viewer reads them so, and
                // the maintainer sees the picture in one of those.
                inksToRgb(d.rows);
        }
    }
    if (info.output_scanline < info.output_height) {
        // A skip to the very end reads nothing: skip to the last row and read that one.
        if (info.output_height - info.output_scanline > 1)
            jpeg_skip_scanlines(&info, info.output_height - info.output_scanline - 1);
        JSAMPARRAY last = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                     info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
        jpeg_read_scanlines(&info, last, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

PictureDecode refused(PictureDecodeStatus status, std::string description)
{
    PictureDecode decode;
    decode.status = status;
    decode.description = std::move(description);
    return decode;
}

} // namespace

namespace {

// Calls `visit` with each marker segment's marker and contents, in order, up to the first scan,
// until it gives true.
template <typename Visit> void segmentsBeforeScan(std::string_view bytes, Visit visit)
{
    std::size_t at = 2; // after the start marker
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            return;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the first scan, or the end
            return;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { // no length
            at += 2;
            continue;
        }
        const std::size_t length = (byteAt(bytes, at + 2) << 8) | byteAt(bytes, at + 3);
        if (length < 2 || length > bytes.size() - at - 2)
            return;
        if (visit(marker, bytes.substr(at + 4, length - 2)))
            return;
        at += 2 + length;
    }
}

} // namespace

int exifOrientation(std::string_view bytes)
{
    int orientation = 1;
    segmentsBeforeScan(bytes, [&](unsigned marker, std::string_view segment) {
        if (marker != 0xE1 || segment.substr(0, 6) != std::string_view("Exif\0\0", 6))
            return false;
        const TiffBlock tiff(segment.substr(6));
        orientation = tiff.readable() ? tiff.orientation() : 1;
        return true;
    });
    return orientation;
}

bool decodedWholeInMemory(std::string_view bytes)
{
    bool whole = false;
    segmentsBeforeScan(bytes, [&](unsigned marker, std::string_view segment) {
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame)
            return false;
        const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        if (progressive && segment.size() >= 5) {
            const long long height = (byteAt(segment, 1) << 8) | byteAt(segment, 2);
            const long long width = (byteAt(segment, 3) << 8) | byteAt(segment, 4);
            whole = width * height > wholeInMemoryPixels;
        }
        return true;
    });
    return whole;
}

PictureDecode decodeJpeg(std::string_view bytes, const PicturePlacement& placement)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        const std::string_view kind = otherPictureKind(bytes);
        return refused(PictureDecodeStatus::NotAJpeg,
                       kind.empty() ? "is not a JPEG" : "is " + std::string(kind) + " picture, not a JPEG");
    }
    Decompression d;
    if (!readHeader(d, bytes))
        return refused(PictureDecodeStatus::NoPicture, "is not a decodable JPEG (" + std::string(d.failure.message) + ")");
    const int width = static_cast<int>(d.info.image_width), height = static_cast<int>(d.info.image_height);
    if (width <= 0 || height <= 0)
        return refused(PictureDecodeStatus::NoPicture, "is not a decodable JPEG (it gives no picture size)");
    if (static_cast<long long>(width) * height > pictureLimitPixels)
        return refused(PictureDecodeStatus::TooLarge, "is " + std::to_string(width) + " x " + std::to_string(height) +
                                                          " pixels, more than the kiosk decodes (" +
                                                          std::to_string(pictureLimitPixels) +
                                                          " pixels, e.g. 4096 x 4096)");

    PictureDecode decode;
    const int orientation = exifOrientation(bytes);
    const QSizeF stored(width, height);
    decode.turned = orientation >= 5;
    decode.pixels = decode.turned ? QSize(height, width) : QSize(width, height);
    // A scale that makes no sense draws the picture as it is.
    const double scale = std::isfinite(placement.scale) && placement.scale > 0 ? std::min(placement.scale, 64.0) : 1;
    decode.drawn = QSize(drawnLength(decode.pixels.width(), scale), drawnLength(decode.pixels.height(), scale));
    const double x = std::isfinite(placement.x) ? placement.x : 0, y = std::isfinite(placement.y) ? placement.y : 0;
    const QRectF onStage = QRectF(x, y, decode.drawn.width(), decode.drawn.height())
                               .intersected(QRectF(0, 0, stageSize.width, stageSize.height))
                               .translated(-x, -y);
    if (!onStage.isEmpty())
        decode.visible = QRect(QPoint(static_cast<int>(std::floor(onStage.left())), static_cast<int>(std::floor(onStage.top()))),
                               QPoint(static_cast<int>(std::ceil(onStage.right())) - 1,
                                      static_cast<int>(std::ceil(onStage.bottom())) - 1));

    // The fewest eighths that still give at least one pixel per drawn unit.
    int eighths = 1;
    while (eighths < 8 && (decode.pixels.width() * eighths < 8 * decode.drawn.width() ||
                           decode.pixels.height() * eighths < 8 * decode.drawn.height()))
        ++eighths;
    // Upright pixels per drawn unit; the pixels wanted, with two decoded ones more on each side
    // for the smooth scaling at the edges.
    const double across = decode.drawn.width() > 0 ? decode.pixels.width() / static_cast<double>(decode.drawn.width()) : 0;
    const double down = decode.drawn.height() > 0 ? decode.pixels.height() / static_cast<double>(decode.drawn.height()) : 0;
    QRectF wanted;
    if (!decode.visible.isEmpty()) {
        const double margin = 2 * 8.0 / eighths;
        const QRectF upright = QRectF(decode.visible.x() * across - margin, decode.visible.y() * down - margin,
                                      decode.visible.width() * across + 2 * margin,
                                      decode.visible.height() * down + 2 * margin)
                                   .intersected(QRectF(QPointF(0, 0), QSizeF(decode.pixels)));
        wanted = storedArea(upright, stored, orientation);
    }
    if (!decodeRows(d, eighths, wanted)) {
        if (d.failure.tooManyScans)
            return refused(PictureDecodeStatus::TooManyScans, "is a progressive JPEG in more than " +
                                                                  std::to_string(pictureScanLimit) +
                                                                  " scans, more than the kiosk decodes");
        if (d.noMemory)
            return refused(PictureDecodeStatus::Damaged, "cannot be decoded: there is no memory for it");
        return refused(PictureDecodeStatus::Damaged,
                       "cannot be decoded: it is truncated or damaged (" + std::string(d.failure.message) + ")");
    }
    decode.status = PictureDecodeStatus::Decoded;
    if (d.rows.isNull())
        return decode;

    // The decoded rows upright, scaled to their drawn size, and cut to what is seen.
    const double reduced = eighths / 8.0;
    const QRectF uprightRows = uprightArea(QRectF(d.rowsArea), QSizeF(d.reduced), orientation);
    const double toDrawnAcross = 1 / (across * reduced), toDrawnDown = 1 / (down * reduced);
    const QPoint origin(static_cast<int>(std::floor(uprightRows.left() * toDrawnAcross)),
                        static_cast<int>(std::floor(uprightRows.top() * toDrawnDown)));
    const QSize scaledSize(std::max(static_cast<int>(std::lround(uprightRows.width() * toDrawnAcross)),
                                    decode.visible.right() + 1 - origin.x()),
                           std::max(static_cast<int>(std::lround(uprightRows.height() * toDrawnDown)),
                                    decode.visible.bottom() + 1 - origin.y()));
    const QImage upright = turnedUpright(d.rows, orientation);
    d.rows = QImage();
    const QImage scaled = scaledSize == upright.size()
                              ? upright
                              : upright.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect cut = decode.visible.translated(-origin);
    decode.picture = cut == scaled.rect() ? scaled : scaled.copy(cut);
    return decode;
}

} // namespace roadkiosk
