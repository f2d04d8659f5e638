// The picture layer: slots, and their pictures read, decoded and scaled on the decode threads.
#include "stage/QtStage.h"

#include "stage/QuickItems.h"
#include "stage/RegularFileReading.h"

namespace roadkiosk {

void QtStage::createPicture(RequestId slot) { pictures_[slot].item = new PictureItem(pictureLayer_); }

void QtStage::putPictureOnTop(RequestId slot)
{
    // Creation order is stacking order: a later slot lies above an earlier one.
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.item)
        return;
    PictureItem* picture = found->second.item;
    const auto siblings = pictureLayer_->childItems();
    if (!siblings.isEmpty() && siblings.last() != picture)
        picture->stackAfter(siblings.last());
}

void QtStage::startPictureRead(RequestId slot, std::string_view relativePath)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.item || found->second.decoding || ended_)
        return;
    found->second.item->setPath(toQString(relativePath));
    found->second.path = resolve(relativePath).toStdString();
    found->second.decoding = true;
    ++decodesInFlight_;
    // The scale follows within the same setup; the decode starts once that has returned, so the
    // picture is scaled once, on the decode thread, to the size it is drawn at.
    QMetaObject::invokeMethod(this, [this, slot] { postPictureDecode(slot); }, Qt::QueuedConnection);
}

void QtStage::setPictureScale(RequestId slot, double scale)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.item)
        return;
    found->second.scale = scale;
    found->second.item->setPictureScale(scale);
}

void QtStage::postPictureDecode(RequestId slot)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.decoding || ended_)
        return; // removed before its decode began: never read
    decoders_.post([this, slot, scale = found->second.scale, path = found->second.path, decode = found->second.decode,
                    decoder = decoder_](const DecodeThreads::Handover& handOver) {
        if (decode->dropped)
            return; // removed while it waited: never read
        const std::optional<std::string> bytes = readRegularFile(path);
        if (decode->dropped)
            return;
        const QImage decoded = bytes ? decoder(*bytes) : QImage();
        if (decode->dropped)
            return; // removed while it decoded: let go unscaled
        QImage drawn = PictureItem::scaledToDraw(decoded, scale);
        handOver([&] {
            QMetaObject::invokeMethod(
                this, [this, slot, drawn = std::move(drawn)] { pictureDecoded(slot, drawn); }, Qt::QueuedConnection);
        });
    });
}

void QtStage::pictureDecoded(RequestId slot, const QImage& drawn)
{
    const auto arrived = pictures_.find(slot);
    if (arrived == pictures_.end() || !arrived->second.decoding || ended_)
        return; // removed meanwhile, and counted off then: never drawn anywhere
    arrived->second.decoding = false;
    --decodesInFlight_;
    if (!arrived->second.item)
        return;
    arrived->second.item->arrive(drawn);
    if (events_)
        events_->pictureArrived(slot, !drawn.isNull());
}

void QtStage::setPicturePosition(RequestId slot, double x, double y)
{
    if (const auto found = pictures_.find(slot); found != pictures_.end() && found->second.item)
        found->second.item->setPosition(QPointF(x, y));
}

void QtStage::removePicture(RequestId slot)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end())
        return;
    if (found->second.decoding) {
        found->second.decode->dropped = true;
        --decodesInFlight_;
    }
    if (PictureItem* picture = found->second.item) {
        picture->setVisible(false);
        picture->setParentItem(nullptr);
        picture->deleteLater();
    }
    pictures_.erase(found);
}

} // namespace roadkiosk
