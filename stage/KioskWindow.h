#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QSize>

namespace roadkiosk {

// Where the program runs: at a desktop, where F11 gives a window, or as the kiosk session, where
// nothing a visitor's keyboard does makes it one.
enum class Session { Desktop, Kiosk };

// The stage's window, full screen wherever it runs: sized from its screen before it is shown, so
// that a window manager or compositor that ignores the full-screen wish (a bare X server, a
// headless compositor) still leaves the whole stage drawn; no decoration in the kiosk session; the
// pointer hidden while full screen, as a visitor touches.
class KioskWindow final : public QObject {
    Q_OBJECT
public:
    KioskWindow(QQuickWindow& window, Session session);

    void show();
    // F11 in a desktop session.
    void toggleFullScreen();

    // A portrait window for desktop use: the stage's shape within most of the room there is.
    static QSize windowedSize(QSize room);

private:
    void followVisibility(QWindow::Visibility visibility);

    QQuickWindow& window_;
    Session session_;
};

} // namespace roadkiosk
