#pragma once

#include "nav/StagePort.h"
#include "stage/PictureItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class QQmlComponent;

namespace roadkiosk {

// True for an object of a QML component with that name, or of a component made from one.
bool isMadeFrom(const QObject* object, const char* component);

// The Qt Quick implementation of the port: a 1080 x 1920 stage fitted into the window, the screen
// content above it a picture layer, reads and decodes on Qt's thread pool.
class QtStage final : public QObject, public StagePort {
    Q_OBJECT
public:
    struct Options {
        QString contentFolder;      // where FXML, FOTO, PETA and FOTO JBT lie
        bool timerTicks = true;     // false: ticks come from whoever drives the stage
        bool openInBrowser = true;  // false: addresses are only recorded
    };

    explicit QtStage(Options options, QObject* parent = nullptr);
    ~QtStage() override;

    void setEvents(StageEvents* events) { events_ = events; }
    QQuickWindow& window() { return *window_; }

    // StagePort
    void showContent(const ScreenContent& content) override;
    bool setFieldText(std::string_view fieldId, std::string_view text) override;
    void connectClick(std::string_view controlId) override;
    void applyAccessibilitySettings(std::string_view fieldId) override;
    void readFile(RequestId request, std::string_view relativePath) override;
    void createPicture(RequestId slot) override;
    void putPictureOnTop(RequestId slot) override;
    void startPictureRead(RequestId slot, std::string_view relativePath) override;
    void setPicturePosition(RequestId slot, double x, double y) override;
    void setPictureScale(RequestId slot, double scale) override;
    void removePicture(RequestId slot) override;
    void setTicking(bool on) override;
    void endProgram() override;
    void openAddress(std::string_view address) override;
    void switchToGestureInput() override;
    void listenForGestures(std::string_view clipId) override;
    std::optional<ItemTransform> transformOf(std::string_view objectId) override;
    void setTransform(std::string_view objectId, const ItemTransform& transform) override;

    // What is shown, for the tool and the tests.
    QQuickItem* shownContent() const { return content_; }
    QQuickItem* findControl(const QString& id) const;
    // Why a screen content cannot be made (a QML module it imports is missing), or an empty text.
    QString contentError(std::string_view component);
    int workPending() const { return readsInFlight_ + decodesInFlight_; }
    bool gestureInput() const { return gestureInput_; }
    const std::vector<QString>& openedAddresses() const { return opened_; }
    // Bottom to top.
    std::vector<const PictureItem*> pictures() const;
    // Every text field of the shown content, in tree order.
    std::vector<std::pair<QString, QString>> fieldTexts() const;
    // The gesture clip and every named object inside it.
    std::vector<std::pair<QString, ItemTransform>> gestureTargets() const;

signals:
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQmlComponent* componentFor(const QString& name);
    QString resolve(std::string_view relativePath) const;
    QQuickItem* targetUnder(QPointF scenePoint) const;
    void zoomAt(QPointF scenePoint, double factor);
    void panBy(QQuickItem* target, QPointF fromScene, QPointF toScene);

    Options options_;
    StageEvents* events_ = nullptr;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QQuickItem* contentHost_ = nullptr;
    QQuickItem* pictureLayer_ = nullptr;
    QPointer<QQuickItem> content_;
    QHash<QString, QQmlComponent*> components_;
    struct Slot {
        QPointer<PictureItem> item;
        // Set on the interface thread right after the read starts; the reader scales with it when
        // it is there in time, else the picture is scaled on arrival.
        std::shared_ptr<std::atomic<double>> scale;
    };
    std::map<RequestId, Slot> pictures_;
    // Few threads: each one of a large pool keeps a heap arena of its own, which a kiosk running for
    // months would see as growth.
    QThreadPool readers_;
    QTimer ticker_;
    int screensShown_ = 0;
    int readsInFlight_ = 0;
    int decodesInFlight_ = 0;
    bool ended_ = false;
    bool gestureInput_ = false;
    std::vector<QString> opened_;
    QPointer<QQuickItem> gestureClip_;
    // The gesture in progress.
    QPointer<QQuickItem> gestureTarget_;
    double lastDistance_ = 0;
    QPointF lastCentre_;
    bool dragging_ = false;
};

} // namespace roadkiosk
