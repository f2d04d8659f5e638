// The picture layer: slots, and their pictures read, decoded and scaled on the decode threads.
#include "stage/QtStage.h"

#include "stage/QuickItems.h"
#include "stage/RegularFileReading.h"

#include <QCoreApplication>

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
    found->second.decodePosted = false;
    found->second.positionGiven = false;
    found->second.scaleGiven = false;
    ++decodesInFlight_;
    // The place and scale follow within the same setup, so that only what shows of the picture is
    // decoded, and scaled once, on the decode thread. The decode starts as soon as both are given,
    // while the screen's first frame is drawn; should the setup give only one, once it has returned.
    QMetaObject::invokeMethod(this, [this, slot] { postPictureDecode(slot); }, Qt::QueuedConnection);
}

void QtStage::postPictureDecodeOncePlaced(RequestId slot)
{
    const auto found = pictures_.find(slot);
    if (found != pictures_.end() && found->second.positionGiven && found->second.scaleGiven)
        postPictureDecode(slot);
}

void QtStage::setPictureScale(RequestId slot, double scale)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.item)
        return;
    found->second.placement.scale = scale;
    found->second.item->setPictureScale(scale);
    found->second.scaleGiven = true;
    postPictureDecodeOncePlaced(slot);
}

void QtStage::postPictureDecode(RequestId slot)
{
    const auto found = pictures_.find(slot);
    if (found == pictures_.end() || !found->second.decoding || found->second.decodePosted || ended_)
        return; // removed before its decode began: never read; or already posted
    found->second.decodePosted = true;
    decoders_.post([this, slot, placement = found->second.placement, path = found->second.path,
                    decode = found->second.decode, decoder = decoder_,
                    wholeDecodes = wholeDecodes_](const DecodeThreads::Handover& handOver) {
        if (decode->dropped)
            return; // removed while it waited: never read
        const std::optional<std::string> bytes = readRegularFile(path);
        if (decode->dropped)
            return;
        std::optional<PictureDecode> decoded;
        if (bytes && decodedWholeInMemory(*bytes)) {
            // One such at a time: two would hold two whole pictures.
            const std::lock_guard one(*wholeDecodes);
            if (decode->dropped)
                return;
            decoded = decoder(*bytes, placement);
        } else if (bytes)
            decoded = decoder(*bytes, placement);
        if (decode->dropped)
            return; // removed while it decoded: let go
        handOver([&] {
            QMetaObject::invokeMethod(
                this, [this, slot, decoded = std::move(decoded)] { pictureDecoded(slot, decoded); },
                Qt::QueuedConnection);
        });
    });
}

void QtStage::pictureDecoded(RequestId slot, const std::optional<PictureDecode>& decoded)
{
    const auto arrived = pictures_.find(slot);
    if (arrived == pictures_.end() || !arrived->second.decoding || ended_)
        return; // removed meanwhile, and counted off then: never drawn anywhere
    arrived->second.decoding = false;
    --decodesInFlight_;
    if (!arrived->second.item)
        return;
    const bool shown = decoded && decoded->decoded();
    arrived->second.item->arrive(shown ? *decoded : PictureDecode{});
    // Drawn in the next pass of the event loop, not after the platform's wait for more changes
    // (5 ms on X); pictures that arrive in the same pass share that frame.
    if (shown && !picturesFramePosted_) {
        picturesFramePosted_ = true;
        QCoreApplication::postEvent(&window(), new QEvent(QEvent::UpdateRequest));
        QMetaObject::invokeMethod(this, [this] { picturesFramePosted_ = false; }, Qt::QueuedConnection);
    }
    if (events_)
        events_->pictureArrived(slot, shown);
}

void QtStage::setPicturePosition(RequestId slot, double x, double y)
{
    if (const auto found = pictures_.find(slot); found != pictures_.end() && found->second.item) {
        found->second.placement.x = x;
        found->second.placement.y = y;
        found->second.item->setPosition(QPointF(x, y));
        found->second.positionGiven = true;
        postPictureDecodeOncePlaced(slot);
    }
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
