/*
 * Puts the stage's window on its screen and keeps the pointer in step with how it is shown. Each
 * change of visibility, whether from here or from the window system, comes back through one signal
 * to followVisibility, so switching modes needs no pointer code of its own.
 */
#include "stage/KioskWindow.h"

#include "nav/StageSize.h"

#include <QCursor>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace roadkiosk {

KioskWindow::KioskWindow(QQuickWindow& window, Session session) : window_(window), session_(session)
{
    if (session_ == Session::Kiosk)
        window_.setFlag(Qt::FramelessWindowHint); // no title bar, whatever the compositor offers
    else {
        auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), &window_);
        connect(fullScreen, &QShortcut::activated, this, &KioskWindow::toggleFullScreen);
    }
    connect(&window_, &QWindow::visibilityChanged, this, &KioskWindow::followVisibility);
}

void KioskWindow::show()
{
    if (QScreen* screen = window_.screen())
        window_.setGeometry(screen->geometry());
    // Hides the pointer before the window appears, without waiting for the signal.
    followVisibility(QWindow::FullScreen);
    window_.showFullScreen();
}

void KioskWindow::toggleFullScreen()
{
    if (session_ == Session::Kiosk)
        return;
    if (window_.visibility() != QWindow::FullScreen) {
        window_.showFullScreen();
        return;
    }
    window_.showNormal();
    if (QScreen* screen = window_.screen()) {
        const QRect room = screen->availableGeometry();
        const QSize size = windowedSize(room.size());
        // The room need not begin at 0, 0, so the window is placed from its centre.
        window_.setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
}

QSize KioskWindow::windowedSize(QSize room)
{
    // The tighter direction decides, keeping the stage's shape: in a room 1000 wide, the window is
    // at most 900 wide.
    const double scale = std::min(0.9 * room.width() / stageSize.width, 0.9 * room.height() / stageSize.height);
    return {std::max(1, static_cast<int>(stageSize.width * scale)), std::max(1, static_cast<int>(stageSize.height * scale))};
}

void KioskWindow::followVisibility(QWindow::Visibility visibility)
{
    // A hidden window keeps the pointer it had.
    if (session_ == Session::Kiosk || visibility == QWindow::FullScreen)
        window_.setCursor(Qt::BlankCursor);
    else if (visibility != QWindow::Hidden)
        window_.unsetCursor();
}

} // namespace roadkiosk
