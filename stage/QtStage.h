#pragma once

#include "nav/StagePort.h"
#include "stage/DecodeThreads.h"
#include "stage/MadeAhead.h"
#include "stage/PictureItem.h"
#include "stage/StaticArt.h"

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
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QQmlComponent;

namespace roadkiosk {

// The Qt Quick implementation of the port: a 1080 x 1920 stage fitted into the window, the screen
// content above it a picture layer; data files are read and parsed on one thread, pictures read and
// decoded on others, so that no read waits behind a decode. Its parts: QtStage.cpp (reads, program
// and clock), QtStageContent.cpp (content, fields, clicks), QtStageInput.cpp (taps too soon after a
// screen change, the idle watch), QtStagePictures.cpp, QtStageGestures.cpp.
class QtStage final : public QObject, public StagePort {
    Q_OBJECT
public:
    struct Options {
        QString contentFolder;      // where FXML, FOTO, PETA and FOTO JBT lie
        bool timerTicks = true;     // false: ticks come from whoever drives the stage
        bool openInBrowser = true;  // false: addresses are only recorded
        bool spares = true;         // false: every screen not kept is made in the tap, as without spares
    };

    explicit QtStage(Options options, QObject* parent = nullptr);
    ~QtStage() override;

    void setEvents(StageEvents* events) { events_ = events; }
    // Turns a picture file's bytes into the part to show of it at its place, on a decode thread.
    using PictureDecoder = std::function<PictureDecode(std::string_view bytes, const PicturePlacement& placement)>;
    // For tests, which hold or count decodes: used by every picture read started from now on.
    void setPictureDecoder(PictureDecoder decoder) { decoder_ = std::move(decoder); }
    // Takes a data file's values for its bindings, on the reading thread.
    using DataFileReading = std::function<RecordValues(std::string_view text, std::span<const FieldBinding> bindings)>;
    // For tests, which hold or watch a parse: used by every data file read started from now on.
    // With none, data files are not read at all and every load stays reading, as for a missing
    // file: for laying screens out, which needs no value.
    void setDataFileReading(DataFileReading reading) { dataFileReading_ = std::move(reading); }
    QQuickWindow& window() { return *window_; }
    // Milliseconds on a steady clock, for the taps that follow a screen change; tests hand in their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    static Clock steadyClock();
    // After this long without a touch the core is told the kiosk is idle; zero: never.
    void returnWhenIdle(std::chrono::milliseconds after);

    // StagePort
    void showContent(const ScreenContent& content) override;
    bool setFieldText(std::string_view fieldId, std::string_view text) override;
    void connectClick(std::string_view controlId) override;
    void applyAccessibilitySettings(std::string_view fieldId) override;
    void contentAhead(const ScreenContent& content) override;
    void readFile(RequestId request, std::string_view relativePath, std::span<const FieldBinding> bindings) override;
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

    // What is shown, for the driver, which reads it off the items.
    QQuickItem* shownContent() const { return content_; }
    // Its children are the picture slots, bottom to top.
    const QQuickItem* pictureLayer() const { return pictureLayer_; }
    // Why a screen content cannot be made (a QML module it imports is missing), or an empty text.
    QString contentError(std::string_view component);
    int workPending() const { return readsInFlight_ + decodesInFlight_; }
    // Spares and kept screens still to be made ahead (or being made), and the spare made of a
    // component, if any: for the tests.
    int sparesPending() const;
    const QQuickItem* spareOf(const QString& component) const;
    // The kept screen being made ahead at this moment, its component and values.
    std::optional<std::pair<QString, QVariantMap>> keptBeingMadeAhead() const;
    const std::vector<QString>& openedAddresses() const { return opened_; }

signals:
    void programEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickItem* findControl(const QString& id) const;
    QQmlComponent* componentFor(const QString& name);
    QString resolve(std::string_view relativePath) const;
    // The taps and the idle watch (QtStageInput.cpp); true where the event goes no further.
    bool inputEvent(QEvent* event);
    void restartIdleWatch();
    void idleWatchEnded();
    // The gestures on the map (QtStageGestures.cpp).
    bool gestureEvent(QEvent* event);
    QQuickItem* targetUnder(QPointF scenePoint) const;
    // False when the point is on nothing the gestures move.
    bool zoomAt(QPointF scenePoint, double factor);
    void panBy(QQuickItem* target, QPointF fromScene, QPointF toScene);
    void postPictureDecode(RequestId slot);
    void postPictureDecodeOncePlaced(RequestId slot);
    // No decode: the file could not be read.
    void pictureDecoded(RequestId slot, const std::optional<PictureDecode>& decoded);

    Options options_;
    StageEvents* events_ = nullptr;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* root_ = nullptr;
    QQuickItem* contentHost_ = nullptr;
    QQuickItem* pictureLayer_ = nullptr;
    QPointer<QQuickItem> content_;
    QHash<QString, QQmlComponent*> components_;
    // The built-in art, drawn into images in the first idle moments after the start (the engine
    // owns the images).
    StaticArtImages* staticArtImages_ = nullptr;
    std::unique_ptr<StaticArtDrawing> staticArtDrawing_;
    // Screens whose content says it holds nothing but what it was made with (`keptBetweenVisits`):
    // made once for a component and its values (for the corridor list, each page), hidden while
    // another screen is shown, and shown again on the next visit with the same values instead of
    // being made anew.
    struct KeptContent {
        QVariantMap properties;
        QPointer<QQuickItem> item;
    };
    QHash<QString, std::vector<KeptContent>> keptContents_;
    QQuickItem* keptWith(const QString& component, const QVariantMap& properties) const;
    // Screens left, off the stage, destroyed after the frame that shows the next one.
    std::vector<QPointer<QQuickItem>> leaving_;
    void destroyLeftScreens();
    // Spares (QtStageContent.cpp): for each costly screen made anew on each visit, one instance made
    // ahead in idle time with the values of its last visit, hidden, never shown nor filled. A visit
    // takes it, sets the values that differ, and it goes with that visit as any screen made anew.
    struct Spare {
        QVariantMap wanted;   // the last visit's values (before any, the first row's), for the next one made
        QVariantMap madeWith; // the values the item or incubation was given
        std::unique_ptr<AheadIncubator> incubation;
        QPointer<QQuickItem> item;
        bool failed = false;
    };
    std::map<QString, Spare> spares_;
    // The kept screens made ahead (a table in QtStageContent.cpp: the corridor list's pages, the
    // summary): in idle time once the spares are made, one at a time in the timeline's order, and
    // kept as if visited. A visit that comes while one is being made has it finished; a page
    // visited before its turn is made in the tap and not made ahead again.
    struct KeptAhead {
        QString component;
        QVariantMap properties;
    };
    std::vector<KeptAhead> keptAhead_;
    std::size_t nextKeptAhead_ = 0;
    std::unique_ptr<AheadIncubator> keptIncubation_;
    bool makeNextKeptAhead();
    void keptAheadStatusChanged(std::size_t index, QQmlIncubator::Status status);
    IdleIncubation incubation_{[this] { return !touching_ && !pressing_ && workPending() == 0 && !ended_; }};
    QTimer sparesLater_;
    bool firstFrameShown_ = false;
    QQuickItem* takeSpare(const QString& component, const QVariantMap& properties);
    void makeSparesLater();
    void makeNextSpare();
    void spareStatusChanged(const QString& component, QQmlIncubator::Status status);
    // What a slot's decode thread shares with the interface thread.
    struct SharedDecode {
        // The slot is gone: the read is not started, or its picture let go as soon as it comes.
        std::atomic<bool> dropped = false;
    };
    struct Slot {
        QPointer<PictureItem> item;
        std::shared_ptr<SharedDecode> decode = std::make_shared<SharedDecode>();
        bool decoding = false;
        bool decodePosted = false;
        // Given since the read began: the decode is posted once both are, within the setup.
        bool positionGiven = false;
        bool scaleGiven = false;
        std::string path; // resolved; read once the setup that placed the slot has given its place
        PicturePlacement placement;
    };
    std::map<RequestId, Slot> pictures_;
    PictureDecoder decoder_;
    DataFileReading dataFileReading_;
    // Few threads: each one of a large pool keeps a heap arena of its own, which a kiosk running for
    // months would see as growth. One reads data files; two read and decode pictures, the two of a
    // photo screen at once.
    QThreadPool readers_;
    DecodeThreads decoders_{2};
    // Held by a decode that keeps its whole picture in memory; shared with the decode threads,
    // which may outlive the stage.
    std::shared_ptr<std::mutex> wholeDecodes_ = std::make_shared<std::mutex>();
    QTimer ticker_;
    int screensShown_ = 0;
    // The screen after whose spares the script engine's garbage was last collected.
    int collectedAfterScreen_ = 0;
    int readsInFlight_ = 0;
    int decodesInFlight_ = 0;
    // A frame is asked for the pictures that arrived in this pass of the event loop.
    bool picturesFramePosted_ = false;
    bool ended_ = false;
    bool gestureInput_ = false;
    std::vector<QString> opened_;
    // Taps: when the shown content changed, and whether the touch or press in progress is one that
    // came too soon after it, which the new screen does not take.
    Clock clock_;
    qint64 contentShownAt_ = 0;
    bool refusingTouch_ = false;
    bool refusingPress_ = false;
    // The idle watch: a finger or a button held is never idle.
    QTimer idleWatch_;
    bool touching_ = false;
    bool pressing_ = false;
    QPointer<QQuickItem> gestureClip_;
    // The gesture in progress.
    QPointer<QQuickItem> gestureTarget_;
    bool gestureRefused_ = false; // it began on nothing the gestures move
    double lastDistance_ = 0;
    QPointF lastCentre_;
    bool dragging_ = false;
};

} // namespace roadkiosk
