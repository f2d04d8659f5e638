// The session tests' hands and eyes, in one small program:
//
//   session_probe listen SOCKET        binds a datagram socket where a service manager's would be
//                                      and prints each message it gets as one line
//   session_probe grab FILE            writes the whole X screen to a PNG (QT_QPA_PLATFORM=xcb)
//   session_probe stage-box FILE       prints "image W H box X Y W H" of a screenshot: its size and
//                                      the bounding box of every pixel that is not black
//   session_probe centre LABEL SCENE CONTROL
//                                      prints the centre of a control of a screen, in stage units
//   session_probe renderer             prints the scene graph the kiosk would choose here

#include "stage/RendererChoice.h"
#include "tools/driver/StageDriver.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int listen(const char* path)
{
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket < 0 || std::strlen(path) >= sizeof(address.sun_path))
        return 1;
    std::strcpy(address.sun_path, path);
    ::unlink(path);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        std::perror("bind");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    char message[4096];
    for (;;) {
        const ssize_t size = ::recv(socket, message, sizeof(message) - 1, 0);
        if (size < 0)
            return 1;
        message[size] = '\0';
        for (char* line = std::strtok(message, "\n"); line; line = std::strtok(nullptr, "\n"))
            std::printf("%s\n", line);
        std::fflush(stdout);
    }
}

bool isBlack(QRgb pixel) { return qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8; }

int stageBox(const char* file)
{
    const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!isBlack(row[x])) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    std::printf("image %d %d box %d %d %d %d\n", image.width(), image.height(), left, top,
                right - left + 1, bottom - top + 1);
    return 0;
}

int grab(QGuiApplication&, const char* file)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    return screen->grabWindow(0).save(QString::fromLocal8Bit(file), "PNG") ? 0 : 1;
}

int centre(const char* label, const char* scene, const char* control)
{
    roadkiosk::StageDriver driver(QStringLiteral(ROADKIOSK_SAMPLE_CONTENT));
    const QString error = driver.run(std::vector<QString>{QStringLiteral("show"), QString::fromUtf8(label),
                                                          QString::fromUtf8(scene), QStringLiteral("stop")});
    QQuickItem* item = findControl(driver.stage(), QString::fromUtf8(control));
    if (!error.isEmpty() || !item)
        return 1;
    QQuickItem* content = driver.stage().shownContent();
    const QPointF middle = item->mapToItem(content, QPointF(item->width() / 2, item->height() / 2));
    std::printf("%.0f %.0f\n", middle.x(), middle.y());
    return 0;
}

int renderer()
{
    roadkiosk::chooseSceneGraph();
    std::printf("%s\n", QQuickWindow::sceneGraphBackend() == QStringLiteral("software") ? "software" : "default");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "listen" && argc == 3)
        return listen(argv[2]);
    if (verb == "stage-box" && argc == 3)
        return stageBox(argv[2]);
    QGuiApplication application(argc, argv);
    if (verb == "grab" && argc == 3)
        return grab(application, argv[2]);
    if (verb == "centre" && argc == 5)
        return centre(argv[2], argv[3], argv[4]);
    if (verb == "renderer" && argc == 2)
        return renderer();
    std::fprintf(stderr, "usage: session_probe listen SOCKET | grab FILE | stage-box FILE | centre LABEL SCENE CONTROL | renderer\n");
    return 2;
}
