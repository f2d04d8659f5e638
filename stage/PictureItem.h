#pragma once

#include "stage/JpegDecoding.h"

#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QString>

namespace roadkiosk {

// One picture slot on the picture layer. Shows nothing until its picture arrives; takes no input.
// The item is the whole picture as drawn; only the part on the stage has a texture.
class PictureItem final : public QQuickItem {
    Q_OBJECT
public:
    enum class State { Loading, Shown, Empty };

    explicit PictureItem(QQuickItem* layer);

    void setPath(const QString& path) { path_ = path; }
    const QString& path() const { return path_; }
    void setPictureScale(double scale) { scale_ = scale; }
    double pictureScale() const { return scale_; }
    State state() const { return state_; }
    // Takes the picture as decoded for its place; one that was not decoded leaves the slot empty.
    void arrive(const PictureDecode& decoded);
    // The size of the texture handed to the renderer, and where in the item it is drawn.
    QSize textureSize() const { return image_.size(); }
    QRect shownPart() const { return shownPart_; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QString path_;
    double scale_ = 1;
    State state_ = State::Loading;
    QImage image_;
    QRect shownPart_;
    bool textureStale_ = false;
};

} // namespace roadkiosk
