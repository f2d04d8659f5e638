/*
 * Carries a decoded picture from the interface thread to the scene graph. An arrival stores the
 * image and asks for a repaint; the next paint turns it into a texture once, and later paints
 * reuse that.
 */
#include "stage/PictureItem.h"

#include <QQuickWindow>
#include <QSGSimpleTextureNode>

namespace roadkiosk {

PictureItem::PictureItem(QQuickItem* layer) : QQuickItem(layer)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

void PictureItem::arrive(const PictureDecode& decoded)
{
    if (!decoded.decoded()) {
        state_ = State::Empty;
        return;
    }
    // The item takes the whole drawn size even when no part is visible.
    setSize(QSizeF(decoded.drawn));
    state_ = State::Shown;
    if (decoded.picture.isNull())
        return; // nothing of it on the stage
    image_ = decoded.picture;
    shownPart_ = decoded.visible;
    textureStale_ = true;
    update();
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
        // The node frees its texture when it is given another or deleted.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    if (textureStale_) {
        node->setTexture(window()->createTextureFromImage(image_));
        textureStale_ = false;
    }
    // In item coordinates: a part starting at x 200 is drawn 200 from the item's left edge.
    node->setRect(QRectF(shownPart_));
    return node;
}

} // namespace roadkiosk
