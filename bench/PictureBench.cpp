// A 400 x 300 section photo from placePicture to drawn on the real stage (offscreen), against a
// bare decode of the same file with QImageReader and against decodeJpeg alone; the same photo turned
// by an EXIF orientation and as YCCK; and a data sheet entered while large photos still decode.

#include "RatioReport.h"
#include "StageWaits.h"

#include "stage/JpegDecoding.h"
#include "stage/PictureItem.h"
#include "stage/RegularFileReading.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace roadkiosk::bench {
namespace {

constexpr const char* photo = "FOTO/001A.JPG";
const std::string photoPath = std::string(ROADKIOSK_SAMPLE_CONTENT) + "/" + photo;

// The kiosk on its menu, where no picture lies.
struct Kiosk {
    StageDriver driver{ROADKIOSK_SAMPLE_CONTENT};
    FrameCounter frames{driver.stage().window()};
    Kiosk()
    {
        command(driver, "settle");
        frames.waitForNextFrame(driver.stage().window());
    }
};

// Made on first use, so benchmarks that need no stage start without one; gone before the
// application is.
std::unique_ptr<Kiosk> theKiosk;

Kiosk& kiosk()
{
    if (!theKiosk)
        theKiosk = std::make_unique<Kiosk>();
    return *theKiosk;
}

const PictureItem* topPicture(QtStage& stage)
{
    const auto pictures = shownPictures(stage);
    return pictures.empty() ? nullptr : pictures.back();
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// From the call to the first frame drawn after the picture arrived in its slot; the slot is then
// removed, untimed.
void BM_PlaceToDrawn(benchmark::State& state)
{
    Kiosk& k = kiosk();
    QtStage& stage = k.driver.stage();
    TimedEvents events(stage, k.driver.navigator());
    double toArrive = 0, toDrawn = 0;
    for (auto _ : state) {
        const long arrivedBefore = events.picturesArrived;
        std::optional<std::chrono::steady_clock::time_point> drawnAt;
        const auto start = std::chrono::steady_clock::now();
        {
            const FrameWatch watch(stage.window(), [&] {
                if (!drawnAt && events.picturesArrived > arrivedBefore)
                    drawnAt = std::chrono::steady_clock::now();
            });
            const PictureSlot slot = k.driver.navigator().placePicture(photo, 250, 530, 1.45);
            runUntil([&] { return drawnAt.has_value(); });
            const PictureItem* shown = topPicture(stage);
            if (!drawnAt || !shown || shown->state() != PictureItem::State::Shown) {
                state.SkipWithError("the picture was not drawn");
                break;
            }
            k.driver.navigator().removePicture(slot);
        }
        state.SetIterationTime(seconds(*drawnAt - start));
        toArrive += seconds(events.lastPictureArrived - start);
        toDrawn += seconds(*drawnAt - events.lastPictureArrived);
        k.frames.waitForNextFrame(stage.window());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_decode_scale_ms"] = toArrive / n * 1e3;
    state.counters["then_drawn_ms"] = toDrawn / n * 1e3;
}

// The two-picture screen as a visitor enters it: content, its data file and both photos.
void BM_PhotoScreenVisit(benchmark::State& state)
{
    Kiosk& k = kiosk();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        command(k.driver, "show ft1 \"Scene 11\" play");
        command(k.driver, "settle");
        k.frames.waitForNextFrame(k.driver.stage().window());
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        command(k.driver, "show menu \"Scene 2\" stop");
        command(k.driver, "settle");
        returnToEventLoop();
    }
}

// The decode for the photo's slot, scaled once to its drawn size, as the decode thread does it.
void BM_DecodeForSlot(benchmark::State& state)
{
    const std::string bytes = readRegularFile(photoPath).value_or("");
    for (auto _ : state) {
        const PictureDecode decoded = decodeJpeg(bytes, {250, 530, 1.45});
        benchmark::DoNotOptimize(decoded.picture.constBits());
    }
}

void BM_QImageReaderFile(benchmark::State& state)
{
    const QString path = QString::fromStdString(photoPath);
    for (auto _ : state) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ReadAndDecodeJpeg(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<std::string> bytes = readRegularFile(photoPath);
        const QImage image = decodeJpeg(*bytes, {}).picture;
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DecodeJpeg(benchmark::State& state)
{
    const std::string bytes = readRegularFile(photoPath).value_or("");
    for (auto _ : state) {
        const QImage image = decodeJpeg(bytes, {}).picture;
        if (image.isNull()) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The photo with an EXIF segment after its start marker that turns it a quarter (orientation 6).
std::string turnedPhoto()
{
    const std::string photoBytes = readRegularFile(photoPath).value_or("");
    const std::string exif = std::string("\xFF\xE1\x00\x22" "Exif\0\0" "II*\0\x08\0\0\0\x01\0"
                                         "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0",
                                         36);
    return photoBytes.substr(0, 2) + exif + photoBytes.substr(2);
}

// The photo as YCCK, which TurboJPEG writes from CMYK pixels.
std::string ycckPhoto()
{
    const QImage rgb = decodeJpeg(readRegularFile(photoPath).value_or(""), {}).picture;
    std::vector<unsigned char> inks;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            // Adobe's inverted inks with no black: 255 - C is the red.
            inks.insert(inks.end(), {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                                     static_cast<unsigned char>(c.blue()), 255});
        }
    tjhandle encoder = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(encoder, inks.data(), rgb.width(), 0, rgb.height(), TJPF_CMYK, &out, &size,
                                   TJSAMP_420, 90, 0);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(encoder);
    return bytes;
}

void decodeEach(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        const QImage image = decodeJpeg(bytes, {}).picture;
        if (image.isNull()) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DecodeJpegTurned(benchmark::State& state) { decodeEach(state, turnedPhoto()); }
void BM_DecodeJpegYcck(benchmark::State& state) { decodeEach(state, ycckPhoto()); }

// A copy of the sample content whose section 001 photos are large progressive camera pictures.
struct LargePhotos {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "roadkiosk-bench-large-photos";
    LargePhotos()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(ROADKIOSK_SAMPLE_CONTENT, folder, std::filesystem::copy_options::recursive);
        QImage noise(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(12);
        for (int y = 0; y < noise.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                row[x] = random.generate() | 0xFF000000u;
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.setQuality(90);
        writer.write(noise);
        for (const char* name : {"FOTO/001A.JPG", "FOTO/001B.JPG"})
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(jpeg.constData(), jpeg.size());
    }
    ~LargePhotos() { std::filesystem::remove_all(folder); }
};

// From the click on the photo screen's info button to the data sheet filled: alone, and after ten
// toggles between photos and sheet while the photos are still decoding. The decodes left over are
// waited for untimed.
void sheetAfterToggles(benchmark::State& state, int toggles)
{
    static const LargePhotos photos;
    StageDriver driver(QString::fromStdString(photos.folder.string()));
    // Counts the decodes under way, those of removed photos included, so that none is left running
    // into the next iteration.
    const auto running = std::make_shared<std::atomic<int>>(0);
    driver.stage().setPictureDecoder([running](std::string_view bytes, const PicturePlacement& placement) {
        ++*running;
        PictureDecode decoded = decodeJpeg(bytes, placement);
        --*running;
        return decoded;
    });
    const auto filled = [&] { return driver.state()["fields"].toObject()["T4N001"].toString() == "001."; };
    command(driver, "show rs1 \"Scene 4\" play"); // both screens' components made, untimed
    command(driver, "settle");
    for (auto _ : state) {
        command(driver, "show ft1 \"Scene 11\" play");
        for (int i = 0; i < toggles; ++i) {
            command(driver, "click BTIN11001");
            command(driver, "click BTFT4001");
        }
        if (toggles == 0) {
            command(driver, "settle"); // the photos shown, nothing decoding
        }
        const auto start = std::chrono::steady_clock::now();
        command(driver, "click BTIN11001");
        if (!runUntil(filled, 120000)) {
            state.SkipWithError("the sheet was not filled");
            break;
        }
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - start));
        runUntil([&] { return driver.stage().workPending() == 0 && *running == 0; }, 120000);
    }
}

void BM_SheetAlone(benchmark::State& state) { sheetAfterToggles(state, 0); }
void BM_SheetAfterTogglesOnLargePhotos(benchmark::State& state) { sheetAfterToggles(state, 10); }

BENCHMARK(BM_PlaceToDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PhotoScreenVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_DecodeForSlot)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_QImageReaderFile)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ReadAndDecodeJpeg)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_DecodeJpegTurned)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_DecodeJpegYcck)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_SheetAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SheetAfterTogglesOnLargePhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void printTable(const RatioReporter& r)
{
    std::printf("\n%s, 400 x 300, drawn at scale 1.45 (offscreen, software renderer)\n", photo);
    std::printf("  %-46s %12s\n", "placePicture to drawn", formatTime(r.nanoseconds("BM_PlaceToDrawn")).c_str());
    std::printf("  %-46s %12s\n", "photo screen visit (ft1: content, file, 2 photos)",
                formatTime(r.nanoseconds("BM_PhotoScreenVisit")).c_str());
    std::printf("  %-46s %12s\n", "decode for the slot (580 x 435, smooth)", formatTime(r.nanoseconds("BM_DecodeForSlot")).c_str());
    std::printf("\nRatios\n");
    const std::string place = "BM_PlaceToDrawn";
    const std::string reader = "BM_QImageReaderFile";
    const std::string turbo = "BM_DecodeJpeg";
    const std::string readTurbo = "BM_ReadAndDecodeJpeg";
    std::printf("  %-46s %8s\n", "placePicture to drawn / QImageReader decode", formatRatio(r.ratio(place, reader)).c_str());
    std::printf("  %-46s %8s\n", "placePicture to drawn / decodeJpeg", formatRatio(r.ratio(place, turbo)).c_str());
    std::printf("  %-46s %8s\n", "decode for the slot / decodeJpeg", formatRatio(r.ratio("BM_DecodeForSlot", turbo)).c_str());
    std::printf("  %-46s %8s\n", "QImageReader (file) / read + decodeJpeg", formatRatio(r.ratio(reader, readTurbo)).c_str());
    std::printf("  %-46s %8s\n", "QImageReader (file) / decodeJpeg (bytes)", formatRatio(r.ratio(reader, turbo)).c_str());
    std::printf("  %-46s %8s\n", "decodeJpeg turned by EXIF 6 / as stored", formatRatio(r.ratio("BM_DecodeJpegTurned", turbo)).c_str());
    std::printf("  %-46s %8s\n", "decodeJpeg YCCK / YCbCr", formatRatio(r.ratio("BM_DecodeJpegYcck", turbo)).c_str());
    std::printf("  %-46s %8s\n", "sheet after 10 toggles on 4000 x 3000 / alone",
                formatRatio(r.ratio("BM_SheetAfterTogglesOnLargePhotos", "BM_SheetAlone")).c_str());
}

} // namespace
} // namespace roadkiosk::bench

int main(int argc, char** argv)
{
    using namespace roadkiosk::bench;
    prepareOffscreen();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    theKiosk.reset();
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
