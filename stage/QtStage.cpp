#include "stage/QtStage.h"

#include "nav/StageSize.h"
#include "stage/ClickRelay.h"
#include "stage/HeapArenas.h"
#include "stage/JpegDecoding.h"
#include "stage/RegularFileReading.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QThreadPool>
#include <QTouchEvent>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace roadkiosk {

namespace {

constexpr int ticksPerSecond = 30;
constexpr double wheelZoomPerNotch = 1.1;
// Every so many screens, the garbage of the screens left behind is collected and the freed heap
// given back, so that months of visits leave resident memory where the first hundreds put it.
constexpr int screensBetweenTidying = 100;

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QQuickItem* findItem(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    return nullptr;
}

void collectFields(QQuickItem* item, std::vector<std::pair<QString, QString>>& fields)
{
    if (isMadeFrom(item, "KioskField") && !item->objectName().isEmpty())
        fields.emplace_back(item->objectName(), item->property("text").toString());
    for (QQuickItem* child : item->childItems())
        collectFields(child, fields);
}

ItemTransform transformOfItem(const QQuickItem* item)
{
    return {item->x(), item->y(), item->property("scaleX").toDouble(), item->property("scaleY").toDouble()};
}

void collectTargets(QQuickItem* item, std::vector<std::pair<QString, ItemTransform>>& targets)
{
    if (!item->objectName().isEmpty())
        targets.emplace_back(item->objectName(), transformOfItem(item));
    for (QQuickItem* child : item->childItems())
        collectTargets(child, targets);
}

QQuickItem* findMadeFrom(QQuickItem* root, const char* component)
{
    if (isMadeFrom(root, component) && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findMadeFrom(child, component))
            return found;
    return nullptr;
}

// A screen reader announces what takes the focus: on entry that is the screen's title.
void focusTitle(QQuickItem* content)
{
    QQuickItem* title = findMadeFrom(content, "ScreenTitle");
    if (!title)
        return;
    title->forceActiveFocus();
    QAccessibleEvent focused(title, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

bool isUsableFactor(double factor) { return std::isfinite(factor) && factor > 0; }

// Whether the item can be seen at the point: it is shown, covers the point, and no ancestor that
// clips what it holds cuts the point away.
bool seenAt(const QQuickItem* item, QPointF scenePoint)
{
    if (!item->isVisible() || !item->contains(item->mapFromScene(scenePoint)))
        return false;
    for (const QQuickItem* above = item->parentItem(); above; above = above->parentItem())
        if (above->clip() && !above->contains(above->mapFromScene(scenePoint)))
            return false;
    return true;
}

// A button of the shown content outside the clip, seen at the point.
bool buttonAt(const QQuickItem* item, const QQuickItem* clip, QPointF scenePoint)
{
    if (item == clip || !item->isVisible())
        return false;
    if (isMadeFrom(item, "KioskButton") && seenAt(item, scenePoint))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](const QQuickItem* child) { return buttonAt(child, clip, scenePoint); });
}

} // namespace

bool isMadeFrom(const QObject* object, const char* component)
{
    // QML names a component's C++ type after the component ("KioskField_QMLTYPE_12").
    for (const QMetaObject* type = object->metaObject(); type; type = type->superClass())
        if (QByteArray(type->className()).startsWith(component))
            return true;
    return false;
}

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
    window_->installEventFilter(this);

    decoder_ = decodeJpeg;
    readers_.setMaxThreadCount(1);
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
    delete root_;
    qDeleteAll(components_);
}

QQmlComponent* QtStage::componentFor(const QString& name)
{
    if (QQmlComponent* known = components_.value(name))
        return known;
    auto* component = new QQmlComponent(&engine_);
    component->setData(("import RoadKiosk.Screens\n" + name + " {}").toUtf8(),
                       QUrl(QStringLiteral("qrc:/roadkiosk/") + name + QStringLiteral("Loader.qml")));
    if (component->isError())
        qWarning("screen content %s: %s", qPrintable(name), qPrintable(component->errorString()));
    components_.insert(name, component);
    return component;
}

void QtStage::showContent(const ScreenContent& content)
{
    if (content_) {
        // Leaves at once; deleted later, as the click that led here may still be on its stack.
        content_->setVisible(false);
        content_->setParentItem(nullptr);
        content_->deleteLater();
        content_ = nullptr;
    }
    gestureClip_ = nullptr;
    gestureTarget_ = nullptr;
    gestureRefused_ = false;
    dragging_ = false;

    QVariantMap properties;
    for (const ContentProperty& property : content.properties) {
        if (const auto* text = std::get_if<std::string>(&property.value))
            properties.insert(toQString(property.name), toQString(*text));
        else if (const auto* number = std::get_if<int>(&property.value))
            properties.insert(toQString(property.name), *number);
        else if (const auto* list = std::get_if<std::vector<std::string>>(&property.value)) {
            QStringList items;
            for (const std::string& item : *list)
                items << toQString(item);
            properties.insert(toQString(property.name), items);
        } else if (const auto* records = std::get_if<std::vector<ContentRecord>>(&property.value)) {
            QVariantList items;
            for (const ContentRecord& record : *records) {
                QVariantMap item;
                for (const auto& [key, value] : record)
                    item.insert(toQString(key), toQString(value));
                items << item;
            }
            properties.insert(toQString(property.name), items);
        }
    }
    QQmlComponent* component = componentFor(toQString(content.component));
    QObject* created = component->isReady() ? component->createWithInitialProperties(properties, engine_.rootContext())
                                            : nullptr;
    content_ = qobject_cast<QQuickItem*>(created);
    if (!content_) {
        delete created;
        return;
    }
    content_->setParent(contentHost_);
    content_->setParentItem(contentHost_);
    focusTitle(content_);
    if (++screensShown_ % screensBetweenTidying == 0)
        QTimer::singleShot(0, this, [this] {
            engine_.collectGarbage();
            returnFreeHeap();
        });
}

QQuickItem* QtStage::findControl(const QString& id) const { return findItem(content_, id); }

QString QtStage::contentError(std::string_view component)
{
    const QQmlComponent* made = componentFor(toQString(component));
    return made->isError() ? made->errorString().trimmed() : QString();
}

bool QtStage::setFieldText(std::string_view fieldId, std::string_view text)
{
    QQuickItem* field = findControl(toQString(fieldId));
    if (!field)
        return false;
    // A carriage return starts a new line; the text itself is plain, no markup.
    QString shown = toQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    field->setProperty("text", shown);
    return true;
}

void QtStage::connectClick(std::string_view controlId)
{
    QQuickItem* control = findControl(toQString(controlId));
    if (!control)
        return;
    const std::string id(controlId);
    auto* relay = new ClickRelay(control, [this, id] {
        if (events_ && !ended_)
            events_->controlClicked(id);
    });
    QObject::connect(control, SIGNAL(clicked()), relay, SLOT(relay()));
}

void QtStage::applyAccessibilitySettings(std::string_view fieldId)
{
    QQuickItem* field = findControl(toQString(fieldId));
    if (!field)
        return;
    for (QObject* child : field->children()) {
        if (QByteArray(child->metaObject()->className()) != "QQuickAccessibleAttached")
            continue;
        child->setProperty("name", field->property("accessibleName"));
        child->setProperty("description", field->property("accessibleDescription"));
        QAccessibleEvent nameChanged(field, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        QAccessibleEvent descriptionChanged(field, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&descriptionChanged);
    }
}

QString QtStage::resolve(std::string_view relativePath) const
{
    return options_.contentFolder + QLatin1Char('/') + toQString(relativePath);
}

void QtStage::readFile(RequestId request, std::string_view relativePath)
{
    ++readsInFlight_;
    const std::string path = resolve(relativePath).toStdString();
    readers_.start([this, request, path] {
        std::optional<std::string> text = readRegularFile(path);
        QMetaObject::invokeMethod(this, [this, request, text = std::move(text)] {
            --readsInFlight_;
            // A file that cannot be read never completes.
            if (text && events_ && !ended_)
                events_->fileRead(request, *text);
        }, Qt::QueuedConnection);
    });
}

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
    found->second.decoding = true;
    ++decodesInFlight_;
    decoders_.post([this, slot, path = resolve(relativePath).toStdString(), decode = found->second.decode,
                    decoder = decoder_](const DecodeThreads::Handover& handOver) {
        if (decode->dropped)
            return; // removed while it waited: never read
        const std::optional<std::string> bytes = readRegularFile(path);
        if (decode->dropped)
            return;
        QImage decoded = bytes ? decoder(*bytes) : QImage();
        if (decode->dropped)
            return; // removed while it decoded: let go unscaled
        const double by = decode->scale.load();
        const bool scaled = !decoded.isNull() && by > 0;
        if (scaled)
            decoded = decoded.scaled(PictureItem::drawnSize(decoded.size(), by), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        handOver([&] {
            QMetaObject::invokeMethod(
                this, [this, slot, scaled, decoded = std::move(decoded)] { pictureDecoded(slot, decoded, scaled); },
                Qt::QueuedConnection);
        });
    });
}

void QtStage::pictureDecoded(RequestId slot, const QImage& decoded, bool scaled)
{
    const auto arrived = pictures_.find(slot);
    if (arrived == pictures_.end() || !arrived->second.decoding || ended_)
        return; // removed meanwhile, and counted off then: never drawn anywhere
    arrived->second.decoding = false;
    --decodesInFlight_;
    if (!arrived->second.item)
        return;
    arrived->second.item->arrive(decoded, scaled);
    if (events_)
        events_->pictureArrived(slot, !decoded.isNull());
}

void QtStage::setPicturePosition(RequestId slot, double x, double y)
{
    if (const auto found = pictures_.find(slot); found != pictures_.end() && found->second.item)
        found->second.item->setPosition(QPointF(x, y));
}

void QtStage::setPictureScale(RequestId slot, double scale)
{
    if (const auto found = pictures_.find(slot); found != pictures_.end() && found->second.item) {
        found->second.item->setPictureScale(scale);
        found->second.decode->scale.store(scale);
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

void QtStage::switchToGestureInput() { gestureInput_ = true; }

void QtStage::listenForGestures(std::string_view clipId) { gestureClip_ = findControl(toQString(clipId)); }

std::optional<ItemTransform> QtStage::transformOf(std::string_view objectId)
{
    QQuickItem* item = gestureClip_ ? findItem(gestureClip_, toQString(objectId)) : nullptr;
    if (!item)
        return std::nullopt;
    return transformOfItem(item);
}

void QtStage::setTransform(std::string_view objectId, const ItemTransform& transform)
{
    QQuickItem* item = gestureClip_ ? findItem(gestureClip_, toQString(objectId)) : nullptr;
    if (!item)
        return;
    item->setPosition(QPointF(transform.x, transform.y));
    item->setProperty("scaleX", transform.scaleX);
    item->setProperty("scaleY", transform.scaleY);
}

std::vector<const PictureItem*> QtStage::pictures() const
{
    std::vector<const PictureItem*> shown;
    for (QQuickItem* child : pictureLayer_->childItems())
        if (const auto* picture = qobject_cast<const PictureItem*>(child))
            shown.push_back(picture);
    return shown;
}

std::vector<std::pair<QString, QString>> QtStage::fieldTexts() const
{
    std::vector<std::pair<QString, QString>> fields;
    if (content_)
        collectFields(content_, fields);
    return fields;
}

std::vector<std::pair<QString, ItemTransform>> QtStage::gestureTargets() const
{
    std::vector<std::pair<QString, ItemTransform>> targets;
    if (QQuickItem* clip = content_ ? findItem(content_, QStringLiteral("petar1")) : nullptr)
        collectTargets(clip, targets);
    return targets;
}

QQuickItem* QtStage::targetUnder(QPointF scenePoint) const
{
    // Only what is seen under the point: a gesture over the header, a button or a part of the map
    // cut away by its window acts on nothing.
    if (!gestureClip_ || !content_ || buttonAt(content_, gestureClip_, scenePoint))
        return nullptr;
    // The deepest named object inside the clip under the point, else the clip.
    std::function<QQuickItem*(QQuickItem*)> deepest = [&](QQuickItem* item) -> QQuickItem* {
        const auto children = item->childItems();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!(*child)->isVisible())
                continue;
            if (QQuickItem* found = deepest(*child))
                return found;
        }
        if (!item->objectName().isEmpty() && item != gestureClip_ && seenAt(item, scenePoint))
            return item;
        return nullptr;
    };
    if (QQuickItem* found = deepest(gestureClip_))
        return found;
    return seenAt(gestureClip_, scenePoint) ? gestureClip_.data() : nullptr;
}

bool QtStage::zoomAt(QPointF scenePoint, double factor)
{
    QQuickItem* target = targetUnder(scenePoint);
    if (!target)
        return false;
    if (events_ && isUsableFactor(factor))
        events_->zoomStep(target->objectName().toStdString(), factor, factor);
    return true;
}

void QtStage::panBy(QQuickItem* target, QPointF fromScene, QPointF toScene)
{
    if (!target || !events_)
        return;
    QQuickItem* parent = target->parentItem();
    const QPointF delta = parent ? parent->mapFromScene(toScene) - parent->mapFromScene(fromScene) : toScene - fromScene;
    if (std::isfinite(delta.x()) && std::isfinite(delta.y()) && !delta.isNull())
        events_->panStep(target->objectName().toStdString(), delta.x(), delta.y());
}

bool QtStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_.get() || !gestureInput_ || !gestureClip_ || ended_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        const auto& points = touch->points();
        if (points.size() < 2) {
            gestureTarget_ = nullptr;
            gestureRefused_ = false;
            lastDistance_ = 0;
            return false; // one finger: taps go on as usual
        }
        const QPointF a = points[0].scenePosition();
        const QPointF b = points[1].scenePosition();
        const QPointF centre = (a + b) / 2;
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        // What lies under the gesture where it begins is its target for the whole gesture; one
        // that begins off the map stays off it.
        if (!gestureTarget_ && !gestureRefused_) {
            gestureTarget_ = targetUnder(centre);
            gestureRefused_ = !gestureTarget_;
        } else if (gestureTarget_) {
            if (lastDistance_ > 0 && distance > 0) {
                const double factor = distance / lastDistance_;
                if (isUsableFactor(factor) && factor != 1 && events_)
                    events_->zoomStep(gestureTarget_->objectName().toStdString(), factor, factor);
            }
            panBy(gestureTarget_, lastCentre_, centre);
        }
        lastDistance_ = distance;
        lastCentre_ = centre;
        const bool acted = !gestureRefused_;
        if (event->type() == QEvent::TouchEnd) {
            gestureTarget_ = nullptr;
            gestureRefused_ = false;
        }
        return acted;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const double notches = wheel->angleDelta().y() / 120.0;
        if (notches == 0)
            return targetUnder(wheel->scenePosition()) != nullptr;
        return zoomAt(wheel->scenePosition(), std::pow(wheelZoomPerNotch, notches));
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        return zoomAt(gesture->scenePosition(), 1 + gesture->value());
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press goes on to what is under it either way, so a press on a button stays a tap.
        if (mouse->button() != Qt::LeftButton)
            return false;
        gestureTarget_ = targetUnder(mouse->scenePosition());
        if (!gestureTarget_)
            return false;
        lastCentre_ = mouse->scenePosition();
        dragging_ = true;
        return false;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        panBy(gestureTarget_, lastCentre_, mouse->scenePosition());
        lastCentre_ = mouse->scenePosition();
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        gestureTarget_ = nullptr;
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace roadkiosk
