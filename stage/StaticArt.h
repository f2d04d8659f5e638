#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickImageProvider>
#include <QQuickItemGrabResult>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <mutex>

class QQmlEngine;
class QQuickItem;

namespace roadkiosk {

// The built-in art that never changes (the overview map's land and roads, the animation's
// landscape), as the images drawn of it: "image://staticart/NAME" for the art component NAME.
// Data files and photos never come here; the art is part of the program.
class StaticArtImages final : public QQuickImageProvider {
public:
    StaticArtImages() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // A null image where the art has not been drawn yet: StaticArt then draws it live.
    QImage requestImage(const QString& name, QSize* size, const QSize& requestedSize) override;
    void keep(const QString& name, QImage image);

private:
    std::mutex mutex_;
    QHash<QString, QImage> images_;
};

// Draws each art component once, ahead of the screens that show it, in the stage's own window:
// made under a host that shows nothing, grabbed at the size it is drawn at over black and over
// white, then let go. One art a frame, so that no frame takes much longer than a screen's.
class StaticArtDrawing final : public QObject {
public:
    StaticArtDrawing(QQmlEngine& engine, QQuickItem& host, StaticArtImages& images, int stageWidth);

    // The art components of RoadKiosk.Screens to draw, in turn.
    void drawAhead(const QStringList& names);

private:
    void drawNext();
    // Grabs the art over black (no image yet) or over white (the one over black given).
    void grabOver(const QString& name, const QImage& overBlack);

    QQmlEngine& engine_;
    QQuickItem& host_;
    StaticArtImages& images_;
    int stageWidth_;
    QStringList waiting_;
    QPointer<QQuickItem> drawing_;
    QSharedPointer<QQuickItemGrabResult> grab_;
};

} // namespace roadkiosk
