#include "stage/StaticArt.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>

namespace roadkiosk {

namespace {

// Art without a transparent pixel is kept opaque, so that showing it is a plain copy.
QImage opaqueWherePossible(QImage image)
{
    if (!image.hasAlphaChannel())
        return image;
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return premultiplied;
    }
    return premultiplied.convertToFormat(QImage::Format_RGB32);
}

// The art as it covers what lies below it: over black a pixel is its colour times its coverage,
// over white that plus the white left uncovered.
QImage fromBlackAndWhite(const QImage& overBlack, const QImage& overWhite)
{
    if (overWhite.size() != overBlack.size())
        return {};
    QImage art(overBlack.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < art.height(); ++y) {
        const auto* black = reinterpret_cast<const QRgb*>(overBlack.constScanLine(y));
        const auto* white = reinterpret_cast<const QRgb*>(overWhite.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(art.scanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            const int uncovered = std::max({qRed(white[x]) - qRed(black[x]), qGreen(white[x]) - qGreen(black[x]),
                                            qBlue(white[x]) - qBlue(black[x]), 0});
            const int alpha = 255 - std::min(uncovered, 255);
            out[x] = qRgba(std::min(qRed(black[x]), alpha), std::min(qGreen(black[x]), alpha),
                           std::min(qBlue(black[x]), alpha), alpha);
        }
    }
    return art;
}

} // namespace

QImage StaticArtImages::requestImage(const QString& name, QSize* size, const QSize&)
{
    const std::lock_guard lock(mutex_);
    // Art not drawn yet is one transparent pixel, not a failure: the screen then draws it live.
    QImage image = images_.value(name);
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size)
        *size = image.size();
    return image;
}

void StaticArtImages::keep(const QString& name, QImage image)
{
    const std::lock_guard lock(mutex_);
    images_.insert(name, std::move(image));
}

StaticArtDrawing::StaticArtDrawing(QQmlEngine& engine, QQuickItem& host, StaticArtImages& images, int stageWidth)
    : engine_(engine), host_(host), images_(images), stageWidth_(stageWidth)
{
}

void StaticArtDrawing::drawAhead(const QStringList& names)
{
    waiting_ << names;
    if (!drawing_)
        drawNext();
}

void StaticArtDrawing::drawNext()
{
    grab_.reset();
    if (drawing_)
        drawing_->deleteLater();
    if (waiting_.isEmpty())
        return;
    const QString name = waiting_.takeFirst();
    // The grab leaves what the art does not cover as it found it, so the art is drawn over black
    // and then over white, and what it covers, and how much, is read from the two.
    QQmlComponent component(&engine_);
    component.setData(("import QtQuick\nimport RoadKiosk.Screens\nItem {\n"
                       "    property alias backdrop: backdrop.color\n    property Item art: art\n"
                       "    width: art.width\n    height: art.height\n"
                       "    Rectangle { id: backdrop; anchors.fill: parent; color: \"black\" }\n    " +
                       name + " { id: art }\n}\n").toUtf8(),
                      QUrl(QStringLiteral("qrc:/roadkiosk/") + name + QStringLiteral("Drawing.qml")));
    QObject* made = component.isReady() ? component.create(engine_.rootContext()) : nullptr;
    drawing_ = qobject_cast<QQuickItem*>(made);
    if (!drawing_) {
        delete made;
        qWarning("static art %s: %s", qPrintable(name), qPrintable(component.errorString()));
        drawNext();
        return;
    }
    // Art without a width of its own is as wide as the stage.
    if (auto* art = drawing_->property("art").value<QQuickItem*>(); art && art->width() <= 0)
        art->setWidth(stageWidth_);
    drawing_->setParent(&host_);
    drawing_->setParentItem(&host_);
    grabOver(name, QImage());
}

void StaticArtDrawing::grabOver(const QString& name, const QImage& overBlack)
{
    // At the size it is drawn at on the stage, which the window may scale.
    const qreal scale = host_.mapToScene(QPointF(1, 0)).x() - host_.mapToScene(QPointF(0, 0)).x();
    const QSize drawnSize = (drawing_->size() * (scale > 0 ? scale : 1)).toSize();
    drawing_->setProperty("backdrop", QColor(overBlack.isNull() ? Qt::black : Qt::white));
    grab_ = drawing_->grabToImage(drawnSize);
    if (!grab_) {
        drawNext();
        return;
    }
    connect(grab_.data(), &QQuickItemGrabResult::ready, this, [this, name, overBlack] {
        const QImage grabbed = grab_->image().convertToFormat(QImage::Format_RGB32);
        // Not inside the grab's own signal, which the next grab lets go of.
        if (overBlack.isNull())
            QMetaObject::invokeMethod(this, [this, name, grabbed] { grabOver(name, grabbed); }, Qt::QueuedConnection);
        else {
            images_.keep(name, opaqueWherePossible(fromBlackAndWhite(overBlack, grabbed)));
            QMetaObject::invokeMethod(this, &StaticArtDrawing::drawNext, Qt::QueuedConnection);
        }
    });
}

} // namespace roadkiosk
