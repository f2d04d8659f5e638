#include "stage/PictureItem.h"

#include "content/PictureSlot.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

#include <cmath>

namespace roadkiosk {

PictureItem::PictureItem(QQuickItem* layer) : QQuickItem(layer)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

void PictureItem::arrive(const QImage& drawn)
{
    if (drawn.isNull()) {
        state_ = State::Empty;
        return;
    }
    image_ = drawn;
    setSize(QSizeF(drawn.size()));
    state_ = State::Shown;
    textureStale_ = true;
    update();
}

QSize PictureItem::drawnSize(QSize pixels, double scale)
{
    return {drawnLength(pixels.width(), scale), drawnLength(pixels.height(), scale)};
}

QImage PictureItem::scaledToDraw(const QImage& decoded, double scale)
{
    if (decoded.isNull() || !std::isfinite(scale) || scale <= 0)
        return decoded; // no size to draw at: as decoded
    const QSize drawn = drawnSize(decoded.size(), scale);
    return drawn == decoded.size() ? decoded : decoded.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGSimpleTextureNode*>(old);
    if (image_.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    if (textureStale_) {
        node->setTexture(window()->createTextureFromImage(image_));
        textureStale_ = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace roadkiosk
