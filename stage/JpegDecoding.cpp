#include "stage/JpegDecoding.h"

#include <turbojpeg.h>

namespace roadkiosk {

QImage decodeJpeg(std::string_view bytes)
{
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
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
        image = QImage(width, height, QImage::Format_RGBX8888);
        if (image.isNull() ||
            tjDecompress2(decoder, data, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height,
                          TJPF_RGBX, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT) != 0)
            image = QImage();
    }
    tjDestroy(decoder);
    return image;
}

} // namespace roadkiosk
