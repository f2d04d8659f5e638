// A 400 x 300 section photo from placePicture to drawn on the real stage (offscreen), against a
// bare decode of the same file with QImageReader and against decodeJpeg alone.

#include "RatioReport.h"
#include "StageWaits.h"

#include "stage/JpegDecoding.h"
#include "stage/PictureItem.h"
#include "stage/RegularFileReading.h"

#include <QGuiApplication>
#include <QImageReader>

#include <chrono>
#include <cstdio>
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
    const auto pictures = stage.pictures();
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

// Scaling once to the drawn size, as arrive() does.
void BM_ScaleToSlot(benchmark::State& state)
{
    const QImage decoded = decodeJpeg(readRegularFile(photoPath).value_or(""));
    PictureItem item(nullptr);
    item.setPictureScale(1.45);
    for (auto _ : state) {
        item.arrive(decoded, false);
        benchmark::DoNotOptimize(&item);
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
        const QImage image = decodeJpeg(*bytes);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DecodeJpeg(benchmark::State& state)
{
    const std::string bytes = readRegularFile(photoPath).value_or("");
    for (auto _ : state) {
        const QImage image = decodeJpeg(bytes);
        if (image.isNull()) {
            state.SkipWithError("no image");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_PlaceToDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PhotoScreenVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ScaleToSlot)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_QImageReaderFile)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ReadAndDecodeJpeg)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void printTable(const RatioReporter& r)
{
    std::printf("\n%s, 400 x 300, drawn at scale 1.45 (offscreen, software renderer)\n", photo);
    std::printf("  %-46s %12s\n", "placePicture to drawn", formatTime(r.nanoseconds("BM_PlaceToDrawn")).c_str());
    std::printf("  %-46s %12s\n", "photo screen visit (ft1: content, file, 2 photos)",
                formatTime(r.nanoseconds("BM_PhotoScreenVisit")).c_str());
    std::printf("  %-46s %12s\n", "scale to the slot (580 x 435, smooth)", formatTime(r.nanoseconds("BM_ScaleToSlot")).c_str());
    std::printf("\nRatios\n");
    const std::string place = "BM_PlaceToDrawn";
    const std::string reader = "BM_QImageReaderFile";
    const std::string turbo = "BM_DecodeJpeg";
    const std::string readTurbo = "BM_ReadAndDecodeJpeg";
    std::printf("  %-46s %8s\n", "placePicture to drawn / QImageReader decode", formatRatio(r.ratio(place, reader)).c_str());
    std::printf("  %-46s %8s\n", "placePicture to drawn / decodeJpeg", formatRatio(r.ratio(place, turbo)).c_str());
    std::printf("  %-46s %8s\n", "QImageReader (file) / read + decodeJpeg", formatRatio(r.ratio(reader, readTurbo)).c_str());
    std::printf("  %-46s %8s\n", "QImageReader (file) / decodeJpeg (bytes)", formatRatio(r.ratio(reader, turbo)).c_str());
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
