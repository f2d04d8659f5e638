// What a photo screen costs with large pictures, as a visitor reaches it: FOTO tapped on section
// 001's data sheet, both photos read, decoded and drawn. Each case is a fresh kiosk_probe process,
// so that its peak resident memory is its own; every figure is set against the sample's in the
// same run.
//
//   bench_picture_memory [--runs N]   each case N times (3), the median of each figure

#include "StageWaits.h"

#include <QGuiApplication>
#include <QProcess>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace roadkiosk::bench {
namespace {

namespace fs = std::filesystem;

// A photograph's worth of detail: smooth light and shade with fine grain, so the file is of a
// camera's size rather than noise's.
std::vector<unsigned char> photoPixels(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // The fixed seed gives the same grain on each call, so runs built with the same standard
    // library compress the same pixels.
    std::mt19937 grain(7);
    std::uniform_int_distribution<int> jitter(-6, 6);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie one after another with no padding, three bytes a pixel: at width 4096, x 2
            // and y 1 start at byte (4096 + 2) * 3 = 12294. The compressor in jpeg() relies on
            // this packing.
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double light = 0.5 + 0.5 * std::sin(u * 9.0 + v * 4.0) * std::cos(v * 7.0);
            // As light runs from 0 to 1, red stays within 60 to 210. The top left pixel has u, v =
            // 0 and light 0.5, hence 135, 90, 140 before the grain.
            const int base[3] = {static_cast<int>(60 + 150 * light), static_cast<int>(90 + 120 * v),
                                 static_cast<int>(140 - 80 * u)};
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(std::clamp(base[c] + jitter(grain), 0, 255));
        }
    return pixels;
}

// Returns the whole file as bytes, or an empty string if the compressor fails.
std::string jpeg(int width, int height, bool progressive, int quality)
{
    const std::vector<unsigned char> pixels = photoPixels(width, height);
    tjhandle encoder = tjInitCompress();
    // A null buffer makes TurboJPEG allocate the output itself, so it has to go back through
    // tjFree, and only after the bytes are copied out.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The 0 after the width is the row pitch and means tightly packed rows, as photoPixels lays
    // them out.
    const int failed = tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, quality,
                                   progressive ? TJFLAG_PROGRESSIVE : 0);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(encoder);
    return bytes;
}

// The list in main gives only the first two members; folder and sizes are filled in once the
// case's copy of the content is made and changed.
struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> change; // on a copy of the sample content
    fs::path folder;
    std::string sizes;
};

struct Figures {
    double peakMb = 0;
    double longestFrameMs = 0;
    double drawnMs = 0;
    double stallMs = 0;
    std::string states;
};

// A 1080 x 1920 X server of the bench's own, where the kiosk draws as on a PC without a GPU: the
// software scene graph, and each frame put to the X server. Offscreen where there is no Xvfb.
class XServer {
public:
    // Blocks until the server has named its display or a wait runs out. On failure display_ stays
    // empty, which probe() takes as the sign to run offscreen.
    XServer()
    {
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        // With -displayfd 1 the server picks a free display number itself and writes it to its
        // standard output, so no number has to be agreed beforehand.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1080x1920x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(5000))
            return;
        // Output may come in pieces, so this waits for a full line; it also ends when nothing more
        // arrives within ten seconds or the server exits.
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        const QByteArray number = server_.readLine().trimmed();
        if (!number.isEmpty())
            display_ = ":" + QString::fromLatin1(number);
    }
    ~XServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            // Asked to end first, so that the server can remove its own lock and socket; killed
            // only if it is still there after five seconds.
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished(5000);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty: none could be started.
    const QString& display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

// One probe run on the folder; no figures if it failed.
std::optional<Figures> probe(const fs::path& folder, const XServer& x)
{
    QProcess process;
    // The probe's complaints go straight to this program's error output, leaving its standard
    // output to the one line parsed below.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!x.display().isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", x.display());
        // The probe stays on a display for photos only when this is exactly xcb; otherwise it
        // turns to offscreen.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_QUICK_BACKEND", "software");
        process.setProcessEnvironment(environment);
    }
    process.start(ROADKIOSK_PROBE, {"photos", QString::fromStdString(folder.string())});
    // Longer than the 120 seconds the probe itself waits for the photos, so that it can report
    // that failure itself.
    if (!process.waitForFinished(180000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 7 || parts[0] != "photos")
        return std::nullopt;
    // For "photos 204800 12.50 9 850.0 14.20 shown,shown" the peak is 200 MB, the longest frame
    // 12.5 ms, the tap to drawn 850 ms and the stall 14.2 ms. The frame count, parts[3], is passed
    // over.
    return Figures{parts[1].toDouble() / 1024, parts[2].toDouble(), parts[4].toDouble(), parts[5].toDouble(),
                   parts[6].toStdString()};
}

std::string fileSizes(const fs::path& folder)
{
    std::string text;
    for (const char* name : {"FOTO/001A.JPG", "FOTO/001B.JPG"}) {
        const auto bytes = fs::file_size(folder / name);
        char kb[32];
        std::snprintf(kb, sizeof kb, "%s%.0f KB", text.empty() ? "" : " + ", static_cast<double>(bytes) / 1024);
        text += kb;
    }
    return text;
}

} // namespace
} // namespace roadkiosk::bench

int main(int argc, char** argv)
{
    using namespace roadkiosk::bench;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_picture_memory [--runs N]\n");
            return 2;
        }
    }
    // Also catches a word in place of the number, which atoi turns into 0.
    if (runs < 1) {
        std::fprintf(stderr, "bench_picture_memory: --runs takes a positive count\n");
        return 2;
    }
    // Comes before the application, since Qt chooses its platform when that is constructed.
    prepareOffscreen();
    QGuiApplication application(argc, argv);

    // The process id keeps two benches running at once out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("roadkiosk-bench-picture-memory-" + std::to_string(getpid()));
    const auto both = [](std::string bytes) {
        return [bytes = std::move(bytes)](const fs::path& folder) {
            for (const char* name : {"FOTO/001A.JPG", "FOTO/001B.JPG"})
                std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        };
    };
    // The sample must stay first, as its peak is what the later rows are divided by.
    std::vector<Case> cases = {
        {"the sample", [](const fs::path&) {}, {}, {}},
        {"two 4096 x 4096 photos", both(jpeg(4096, 4096, false, 90)), {}, {}},
        {"two 4096 x 4096 progressive photos", both(jpeg(4096, 4096, true, 90)), {}, {}},
        {"a 65500 x 256 picture above the sample's lower photo",
         [wide = jpeg(65500, 256, false, 75)](const fs::path& folder) {
             // Only the first photo is replaced; 001B.JPG remains the sample's.
             std::ofstream(folder / "FOTO/001A.JPG", std::ios::binary | std::ios::trunc)
                 .write(wide.data(), static_cast<std::streamsize>(wide.size()));
         },
         {}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].folder = root / std::to_string(i);
        fs::create_directories(cases[i].folder);
        fs::copy(ROADKIOSK_SAMPLE_CONTENT, cases[i].folder, fs::copy_options::recursive);
        cases[i].change(cases[i].folder);
        // Read after the change, so that the table shows the sizes the probe will meet.
        cases[i].sizes = fileSizes(cases[i].folder);
    }

    const XServer x;
    std::printf("bench_picture_memory: FOTO tapped on rs1 until both photos are drawn on ft1, a fresh process each "
                "(%s, software renderer), median of %d\n\n",
                x.display().isEmpty() ? "offscreen 1080 x 1920" : "on Xvfb 1080 x 1920", runs);
    std::printf("  %-52s %-20s %8s %8s %10s %10s %8s %12s %s\n", "photos", "files", "peak MB", "x sample", "frame max",
                "stall max", "x 33 ms", "tap to drawn", "shown");
    double samplePeak = 0;
    int status = 0;
    for (const Case& c : cases) {
        std::vector<double> peaks, frames, drawn, stalls;
        std::string states;
        for (int run = 0; run < runs; ++run) {
            // A failed run ends its case and makes the exit status 1, but the runs before it still
            // give a row.
            const std::optional<Figures> figures = probe(c.folder, x);
            if (!figures) {
                std::fprintf(stderr, "bench_picture_memory: the probe failed on %s\n", c.what);
                status = 1;
                break;
            }
            peaks.push_back(figures->peakMb);
            frames.push_back(figures->longestFrameMs);
            drawn.push_back(figures->drawnMs);
            stalls.push_back(figures->stallMs);
            states = figures->states;
        }
        if (peaks.empty())
            continue;
        const double peak = median(peaks);
        // Zero means no case has given figures yet; the first that does sets the base, and its own
        // ratio is 1.00.
        if (samplePeak == 0)
            samplePeak = peak;
        // The worse of the two medians: a frame of 20 ms and a stall of 66 ms give 66 / 33 = 2.00
        // in the table.
        const double longest = std::max(median(frames), median(stalls));
        std::printf("  %-52s %-20s %8.1f %8.2f %7.1f ms %7.1f ms %8.2f %9.0f ms %s\n", c.what, c.sizes.c_str(), peak,
                    peak / samplePeak, median(frames), median(stalls), longest / 33.0, median(drawn), states.c_str());
        std::fflush(stdout);
    }
    fs::remove_all(root);
    return status;
}
