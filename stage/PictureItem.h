#pragma once

#include <QImage>
#include <QQuickItem>
#include <QString>

namespace roadkiosk {

// One picture slot on the picture layer. Shows nothing until its picture arrives; takes no input.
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
    // Takes the picture as drawn, already scaled; a null image leaves the slot empty.
    void arrive(const QImage& drawn);
    static QSize drawnSize(QSize pixels, double scale);
    // The decoded picture at its drawn size: the one scaling a picture gets, on its decode thread.
    static QImage scaledToDraw(const QImage& decoded, double scale);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QString path_;
    double scale_ = 1;
    State state_ = State::Loading;
    QImage image_;
    bool textureStale_ = false;
};

} // namespace roadkiosk
