#include "stage/QtStage.h"

#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "nav/StageSize.h"
#include "stage/JpegDecoding.h"
#include "stage/QuickItems.h"
#include "stage/RegularFileReading.h"

#include <QDesktopServices>
#include <QQmlComponent>
#include <QUrl>

namespace roadkiosk {

namespace {

constexpr int ticksPerSecond = 30;

// The screens' art that never changes, drawn once into images (StaticArt shows them), after the
// start has shown its first frame and before a visitor is likely to ask for those screens.
const QStringList artDrawnAhead = {QStringLiteral("OverviewMapArt"), QStringLiteral("OverviewMapLegendArt"),
                                   QStringLiteral("RoadAnimationHillsArt"),
                                   QStringLiteral("RoadAnimationHillsShadeArt"), QStringLiteral("RoadAnimationLandArt"),
                                   QStringLiteral("RoadAnimationStarsArt"), QStringLiteral("RoadAnimationWindowsArt"),
                                   QStringLiteral("RoadAnimationRailingArt")};
constexpr std::chrono::milliseconds artDrawnAfterTheStart{1500};

} // namespace

QtStage::QtStage(Options options, QObject* parent) : QObject(parent), options_(std::move(options))
{
    engine_.addImportPath(QStringLiteral("qrc:/"));
    window_ = std::make_unique<QQuickWindow>();
    window_->setColor(Qt::black); // the letterbox bars
    window_->setTitle(QStringLiteral("roadkiosk"));
    QQmlComponent rootComponent(&engine_);
    rootComponent.setData("import RoadKiosk.Stage\nStageRoot {}", QUrl(QStringLiteral("qrc:/roadkiosk/StageRootLoader.qml")));
    if (rootComponent.isReady())
        root_ = qobject_cast<QQuickItem*>(rootComponent.createWithInitialProperties(
            {{QStringLiteral("stageWidth"), stageSize.width}, {QStringLiteral("stageHeight"), stageSize.height}}));
    if (!root_)
        qFatal("%s", qPrintable(rootComponent.errorString()));
    root_->setParent(window_->contentItem());
    root_->setParentItem(window_->contentItem());
    contentHost_ = findItem(root_, QStringLiteral("contentHost"));
    pictureLayer_ = findItem(root_, QStringLiteral("pictureLayer"));
    staticArtImages_ = new StaticArtImages;
    engine_.addImageProvider(QStringLiteral("staticart"), staticArtImages_);
    if (QQuickItem* artHost = findItem(root_, QStringLiteral("staticArtHost"))) {
        staticArtDrawing_ = std::make_unique<StaticArtDrawing>(engine_, *artHost, *staticArtImages_, stageSize.width);
        connect(window_.get(), &QQuickWindow::frameSwapped, staticArtDrawing_.get(), [this] {
            QTimer::singleShot(artDrawnAfterTheStart, staticArtDrawing_.get(),
                               [this] { staticArtDrawing_->drawAhead(artDrawnAhead); });
        }, Qt::SingleShotConnection);
    }
    window_->installEventFilter(this);
    connect(window_.get(), &QQuickWindow::frameSwapped, this, &QtStage::destroyLeftScreens);
    if (options_.spares) {
        engine_.setIncubationController(&incubation_);
        // Spares are made only after the first frame is shown: the start is not made slower.
        connect(window_.get(), &QQuickWindow::frameSwapped, this, [this] {
            if (!firstFrameShown_) {
                firstFrameShown_ = true;
                makeSparesLater();
            }
        });
        sparesLater_.setSingleShot(true);
        connect(&sparesLater_, &QTimer::timeout, this, &QtStage::makeNextSpare);
    }

    decoder_ = decodeJpeg;
    dataFileReading_ = readBoundValues;
    readers_.setMaxThreadCount(1);
    clock_ = steadyClock();
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(1000 / ticksPerSecond);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (events_ && !ended_)
            events_->tick();
    });
}

QtStage::~QtStage()
{
    // Decodes are not waited for (nothing can stop one that has begun); reads are bounded and never
    // block, so this wait is short.
    decoders_.close();
    readers_.waitForDone();
    // A spare still being made is finished, not cut off: what its parts still had to make would
    // otherwise be left to the engine's end. It is deleted with the stage.
    for (auto& [component, spare] : spares_)
        if (spare.incubation && spare.incubation->isLoading())
            spare.incubation->forceCompletion();
    spares_.clear();
    if (keptIncubation_ && keptIncubation_->isLoading())
        keptIncubation_->forceCompletion();
    keptIncubation_.reset();
    engine_.setIncubationController(nullptr);
    delete root_;
    qDeleteAll(components_);
}

QString QtStage::resolve(std::string_view relativePath) const
{
    return options_.contentFolder + QLatin1Char('/') + toQString(relativePath);
}

void QtStage::readFile(RequestId request, std::string_view relativePath, std::span<const FieldBinding> bindings)
{
    if (!dataFileReading_)
        return;
    ++readsInFlight_;
    const std::string path = resolve(relativePath).toStdString();
    // The text is parsed where it is read: the interface thread only sets the values, so no file,
    // however large or made, holds up a tap or the watchdog.
    readers_.start([this, request, path, bindings = std::vector<FieldBinding>(bindings.begin(), bindings.end()),
                    reading = dataFileReading_] {
        std::optional<RecordValues> values;
        if (const std::optional<std::string> text = readRegularFile(path, xmlByteLimit))
            values = reading(*text, bindings);
        QMetaObject::invokeMethod(this, [this, request, values = std::move(values)] {
            --readsInFlight_;
            // A file that cannot be read never completes.
            if (values && events_ && !ended_)
                events_->fileRead(request, *values);
        }, Qt::QueuedConnection);
    });
}

void QtStage::setTicking(bool on)
{
    if (!options_.timerTicks)
        return;
    if (on && !ticker_.isActive())
        ticker_.start();
    else if (!on)
        ticker_.stop();
}

void QtStage::endProgram()
{
    ended_ = true;
    ticker_.stop();
    // The pictures stay shown until the program is gone; what is still being decoded is let go.
    for (auto& [slot, picture] : pictures_)
        if (picture.decoding) {
            picture.decode->dropped = true;
            picture.decoding = false;
        }
    decodesInFlight_ = 0;
    emit programEnded();
}

void QtStage::openAddress(std::string_view address)
{
    opened_.push_back(toQString(address));
    if (options_.openInBrowser)
        QDesktopServices::openUrl(QUrl(toQString(address))); // nothing is examined or reported
}

} // namespace roadkiosk
