// A visitor's taps through X, timed from outside the program that answers them: the tap is sent
// with XTEST and the answer is seen in the X server's pixels, when the whole screen matches the
// atlas's picture of the screen the tap leads to.
//
//   tap_watch route CONTENT ATLAS OUT
//                                    walks the visitor's route on the real stage offscreen and
//                                    writes one line per tap: family, x, y, target label, atlas file
//   tap_watch taps ROUTE ATLAS ROUNDS
//                                    on $DISPLAY: waits for the menu, then taps the route ROUNDS
//                                    times; prints "tap FAMILY LABEL MS" per tap
//   tap_watch trivial TAPS           on $DISPLAY: taps the middle of a window whose one rectangle
//                                    changes colour, prints "tap trivial - MS" per tap
//   tap_watch drag ATLAS FILE TX TY X Y
//                                    on $DISPLAY: taps TX TY, waits for the screen of FILE, then
//                                    drags and turns the wheel over X Y; prints
//                                    "frames pan|zoom COUNT SECONDS GAP-P50 GAP-P90"
//   tap_watch start PROGRAM ARGS...  on $DISPLAY: starts PROGRAM and prints "start MS" at the first
//                                    frame it shows, then ends it
#include "StageWaits.h"
#include "ScreenTour.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "tap_watch: %s\n", why.c_str());
    std::exit(1);
}

// ---- the route, found on the real stage offscreen ----

// The family a screen belongs to, by its scene.
const char* familyOf(const QString& scene)
{
    static const std::map<QString, const char*> families{
        {"Scene 2", "menu"},     {"Scene 3", "menu"},     {"Scene 4", "sections"}, {"Scene 11", "sections"},
        {"Scene 12", "sections"}, {"Scene 13", "sections"}, {"Scene 6", "bridges"},  {"Scene 10", "bridges"},
        {"Scene 16", "bridges"}, {"Scene 17", "bridges"}, {"Scene 5", "info"},     {"Scene 7", "info"},
        {"Scene 9", "info"},     {"Scene 14", "info"},    {"Scene 15", "info"},
    };
    const auto found = families.find(scene);
    return found == families.end() ? "other" : found->second;
}

// A visitor's round from the menu back to it, through every family.
const char* const visitorRoute[] = {
    "BT1", "N1", "BTR11", "BTH011", // menu: a corridor list, its next page, a data sheet, home
    "BT1", "BTR1", "BTFT4001", "BTPT11001", "BTS12001", "BTIN13001", "BTH001", // sections
    "BT2", "BTB1", "BTB001006", "BTFT16001006", "NA2001006", "NB1001006", "BTIN17001006", "BTH001006", // bridges
    "BT3", "BTHIF1", "BT4", "BTH9", "BT5", "BTHS14", "BT6", "BTH9A", // info
};

int route(const QString& content, const QString& atlas, const char* out)
{
    QFile screensFile(atlas + "/screens.json");
    if (!screensFile.open(QIODevice::ReadOnly))
        fail("no screens.json in " + atlas.toStdString());
    std::map<QString, QString> fileOfLabel;
    for (const QJsonValue& screen : QJsonDocument::fromJson(screensFile.readAll()).array()) {
        const QJsonObject s = screen.toObject();
        fileOfLabel.emplace(s["scene"].toString() + "/" + s["label"].toString(), s["file"].toString());
    }
    StageDriver driver(content);
    command(driver, "settle");
    command(driver, "show menu \"Scene 2\" stop");
    command(driver, "settle");
    std::ofstream lines(out);
    for (const char* id : visitorRoute) {
        QQuickItem* control = findControl(driver.stage(), id);
        if (!control)
            fail(std::string("no control ") + id + " on " + driver.state()["label"].toString().toStdString());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        command(driver, QString("click ") + id);
        command(driver, "settle");
        const QJsonObject state = driver.state();
        const QString key = state["scene"].toString() + "/" + state["label"].toString();
        const auto file = fileOfLabel.find(key);
        if (file == fileOfLabel.end())
            fail("the atlas has no picture of " + key.toStdString());
        lines << familyOf(state["scene"].toString()) << ' ' << int(centre.x()) << ' ' << int(centre.y()) << ' '
              << state["label"].toString().toStdString() << ' ' << file->second.toStdString() << ' ' << id << '\n';
    }
    return 0;
}

// ---- the X server's side ----

class XScreen {
public:
    XScreen()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("cannot open $DISPLAY");
        int major = 0, minor = 0, event = 0, error = 0;
        if (!XShmQueryExtension(display_) || !XTestQueryExtension(display_, &event, &error, &major, &minor) ||
            !XDamageQueryExtension(display_, &damageEvent_, &error))
            fail("the X server lacks MIT-SHM, XTEST or DAMAGE");
        root_ = DefaultRootWindow(display_);
        width_ = DisplayWidth(display_, DefaultScreen(display_));
        height_ = DisplayHeight(display_, DefaultScreen(display_));
        image_ = XShmCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)),
                                 DefaultDepth(display_, DefaultScreen(display_)), ZPixmap, nullptr, &shm_, width_,
                                 height_);
        if (!image_ || image_->bits_per_pixel != 32)
            fail("the X screen is not 32 bits a pixel");
        shm_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
        XSync(display_, False);
    }
    ~XScreen()
    {
        XDamageDestroy(display_, damage_);
        XShmDetach(display_, &shm_);
        shmdt(shm_.shmaddr);
        XCloseDisplay(display_);
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // The screen's pixels, 0xffRRGGBB as QImage::Format_RGB32 holds them.
    const std::uint32_t* grab()
    {
        XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
        return reinterpret_cast<const std::uint32_t*>(image_->data);
    }
    int stride() const { return image_->bytes_per_line / 4; }

    void tap(int x, int y)
    {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
    }
    void move(int x, int y)
    {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    void button(unsigned number, bool down)
    {
        XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime);
        XFlush(display_);
    }

    // Waits up to `ms` for damage; the time it was seen, or none.
    std::optional<Clock::time_point> waitForDamage(int ms)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    const auto seen = Clock::now();
                    XDamageSubtract(display_, damage_, None, None);
                    XFlush(display_);
                    return seen;
                }
            }
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0)
                return std::nullopt;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, std::min(left, 5));
        }
    }
    // Forgets the damage so far.
    void clearDamage()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
        XDamageSubtract(display_, damage_, None, None);
        XSync(display_, False);
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    int width_ = 0, height_ = 0;
    int damageEvent_ = 0;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    Damage damage_ = 0;
};

// Pixels that differ from the picture by more than a rounding of the scene graph's.
long mismatches(const std::uint32_t* screen, int stride, const QImage& picture, long enough)
{
    long count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* want = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        const std::uint32_t* have = screen + std::size_t(y) * stride;
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t a = want[x], b = have[x];
            if (((a ^ b) & 0xffffff) == 0)
                continue;
            const int dr = int((a >> 16) & 0xff) - int((b >> 16) & 0xff);
            const int dg = int((a >> 8) & 0xff) - int((b >> 8) & 0xff);
            const int db = int(a & 0xff) - int(b & 0xff);
            if (std::abs(dr) > 16 || std::abs(dg) > 16 || std::abs(db) > 16)
                if (++count > enough)
                    return count;
        }
    }
    return count;
}

// A screen counts as the picture's when at most this share of its pixels differ: the text
// cursor-free screens match to the pixel, but the animation screen's clouds move.
constexpr double matchingShare = 0.004;

// Waits until the screen matches the picture; the time of the damage that made it so.
std::optional<Clock::time_point> waitForPicture(XScreen& x, const QImage& picture, int limitMs,
                                                long* lastMismatch = nullptr)
{
    const long allowed = long(matchingShare * picture.width() * picture.height());
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::optional<Clock::time_point> seen = Clock::now();
    for (;;) {
        const long wrong = mismatches(x.grab(), x.stride(), picture, allowed);
        if (lastMismatch)
            *lastMismatch = wrong;
        if (wrong <= allowed)
            return seen;
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0)
            return std::nullopt;
        seen = x.waitForDamage(left);
        if (!seen)
            return std::nullopt;
    }
}

QImage screenPicture(const QString& file)
{
    QImage picture(file);
    if (picture.isNull())
        fail("cannot read " + file.toStdString());
    return picture.convertToFormat(QImage::Format_RGB32);
}

struct RouteStep {
    std::string family, label, control;
    int x = 0, y = 0;
    QImage picture;
};

// As a visitor, who looks at a new screen before the next tap, and past the kiosk's refusal of
// taps that land within moments of a screen change.
constexpr auto visitorPause = std::chrono::milliseconds(700);

int taps(const char* routeFile, const QString& atlas, int rounds)
{
    std::vector<RouteStep> steps;
    std::ifstream in(routeFile);
    std::string line;
    std::map<std::string, QImage> pictures;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        RouteStep step;
        std::string file;
        words >> step.family >> step.x >> step.y >> step.label >> file >> step.control;
        if (!pictures.count(file))
            pictures[file] = screenPicture(atlas + "/" + QString::fromStdString(file));
        step.picture = pictures[file];
        steps.push_back(step);
    }
    if (steps.empty())
        fail("an empty route");
    XScreen x;
    const QImage menu = steps.back().picture;
    long wrong = 0;
    if (!waitForPicture(x, menu, 60000, &wrong))
        fail("the menu never came: " + std::to_string(wrong) + " pixels differ");
    for (int round = 0; round < rounds; ++round)
        for (const RouteStep& step : steps) {
            std::this_thread::sleep_for(visitorPause);
            x.clearDamage();
            const auto sent = Clock::now();
            x.tap(step.x, step.y);
            const auto shown = waitForPicture(x, step.picture, 10000, &wrong);
            if (!shown) {
                x.grab();
                fail("tap on " + step.control + " never showed " + step.label + ": " + std::to_string(wrong) +
                     " pixels differ");
            }
            std::printf("tap %s %s %.2f\n", step.family.c_str(), step.label.c_str(), msBetween(sent, *shown));
            std::fflush(stdout);
        }
    return 0;
}

// The trivial window: its rectangle's two colours, as TrivialWindow.cpp fills it.
int trivial(int count)
{
    XScreen x;
    QImage colours[2] = {QImage(x.width(), x.height(), QImage::Format_RGB32),
                         QImage(x.width(), x.height(), QImage::Format_RGB32)};
    colours[0].fill(QColor(0x20, 0x40, 0x80));
    colours[1].fill(QColor(0xe0, 0xc0, 0x40));
    if (!waitForPicture(x, colours[0], 30000))
        fail("the trivial window never came");
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(visitorPause);
        x.clearDamage();
        const auto sent = Clock::now();
        x.tap(x.width() / 2, x.height() / 2);
        const auto shown = waitForPicture(x, colours[(i + 1) % 2], 10000);
        if (!shown)
            fail("the trivial window did not change colour");
        std::printf("tap trivial - %.2f\n", msBetween(sent, *shown));
        std::fflush(stdout);
    }
    return 0;
}

// Frames shown while a gesture goes on: intervals between damage, one frame's several rectangles
// taken as one.
void gestureFrames(XScreen& x, const char* what, const std::function<void(int step)>& act, int steps, int stepMs)
{
    std::vector<Clock::time_point> frames;
    x.clearDamage();
    const auto start = Clock::now();
    for (int step = 0; step < steps; ++step) {
        act(step);
        const auto until = start + std::chrono::milliseconds((step + 1) * stepMs);
        while (Clock::now() < until) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            const auto seen = x.waitForDamage(std::max(left, 1));
            if (seen && (frames.empty() || msBetween(frames.back(), *seen) > 3))
                frames.push_back(*seen);
        }
    }
    const double seconds = msBetween(start, Clock::now()) / 1000;
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back(msBetween(frames[i - 1], frames[i]));
    std::printf("frames %s %zu %.2f %.2f %.2f\n", what, frames.size(), seconds, gaps.empty() ? 0 : median(gaps),
                gaps.empty() ? 0 : percentile(gaps, 0.9));
    std::fflush(stdout);
}

int drag(const QString& atlas, const QString& file, int tx, int ty, int cx, int cy)
{
    XScreen x;
    const QImage shown = screenPicture(atlas + "/" + file);
    std::this_thread::sleep_for(visitorPause);
    x.tap(tx, ty);
    if (!waitForPicture(x, shown, 20000))
        fail("the map is not shown");
    constexpr int steps = 180, stepMs = 8; // a finger moving 240 units a second
    x.move(cx, cy);
    // A notch every 8 ms, as fast as a touchpad's, in and back out.
    gestureFrames(x, "zoom", [&](int step) {
        const unsigned wheel = step % 20 < 10 ? 4 : 5;
        x.button(wheel, true);
        x.button(wheel, false);
    }, steps, stepMs);
    // Zoomed in, so that there is room to pan.
    for (int notch = 0; notch < 6; ++notch) {
        x.button(4, true);
        x.button(4, false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x.button(1, true);
    gestureFrames(x, "pan", [&](int step) {
        const double t = step * 2 * M_PI / steps;
        x.move(cx + int(120 * std::sin(t)), cy + int(80 * std::sin(2 * t)));
    }, steps, stepMs);
    x.button(1, false);
    return 0;
}

int start(char** command)
{
    XScreen x;
    x.clearDamage();
    const auto launched = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    std::optional<Clock::time_point> shown;
    for (;;) {
        const auto seen = x.waitForDamage(30000);
        if (!seen)
            break;
        const std::uint32_t* pixels = x.grab();
        long lit = 0;
        for (int y = 0; y < x.height(); y += 4)
            for (int i = 0; i < x.width(); i += 4)
                lit += (pixels[std::size_t(y) * x.stride() + i] & 0xffffff) != 0 ? 1 : 0;
        if (lit > 0) {
            shown = seen;
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!shown)
        fail("nothing was shown");
    std::printf("start %.2f\n", msBetween(launched, *shown));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "route" && argc == 5) {
        prepareOffscreen();
        QGuiApplication application(argc, argv);
        return route(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4]);
    }
    if (verb == "taps" && argc == 5)
        return taps(argv[2], QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
    if (verb == "trivial" && argc == 3)
        return trivial(std::atoi(argv[2]));
    if (verb == "drag" && argc == 8)
        return drag(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                    std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    if (verb == "start" && argc > 2)
        return start(argv + 2);
    std::fprintf(stderr, "usage: tap_watch route CONTENT ATLAS OUT | taps ROUTE ATLAS ROUNDS | trivial TAPS |"
                         " drag ATLAS FILE TX TY X Y | start PROGRAM ARGS...\n");
    return 2;
}
