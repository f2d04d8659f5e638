#include "stage/StaticArt.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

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

} // namespace

QImage StaticArtImages::requestImage(const QString& name, QSize* size, const QSize&)
{
    const std::lock_guard lock(mutex_);
    const QImage image = images_.value(name);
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
    QQmlComponent component(&engine_);
    component.setData(("import RoadKiosk.Screens\n" + name + " {}").toUtf8(),
                      QUrl(QStringLiteral("qrc:/roadkiosk/") + name + QStringLiteral("Art.qml")));
    QObject* made = component.isReady() ? component.create(engine_.rootContext()) : nullptr;
    drawing_ = qobject_cast<QQuickItem*>(made);
    if (!drawing_) {
        delete made;
        qWarning("static art %s: %s", qPrintable(name), qPrintable(component.errorString()));
        drawNext();
        return;
    }
    // Art without a width of its own is as wide as the stage.
    if (drawing_->width() <= 0)
        drawing_->setWidth(stageWidth_);
    drawing_->setParent(&host_);
    drawing_->setParentItem(&host_);
    // At the size it is drawn at on the stage, which the window may scale.
    const qreal scale = host_.mapToScene(QPointF(1, 0)).x() - host_.mapToScene(QPointF(0, 0)).x();
    const QSize drawnSize = (drawing_->size() * (scale > 0 ? scale : 1)).toSize();
    grab_ = drawing_->grabToImage(drawnSize);
    if (!grab_) {
        drawNext();
        return;
    }
    connect(grab_.data(), &QQuickItemGrabResult::ready, this, [this, name] {
        images_.keep(name, opaqueWherePossible(grab_->image()));
        // Not inside the grab's own signal, which the next drawing lets go of.
        QMetaObject::invokeMethod(this, &StaticArtDrawing::drawNext, Qt::QueuedConnection);
    });
}

} // namespace roadkiosk
