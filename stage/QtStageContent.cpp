// The screen content, its fields and its buttons.
#include "stage/QtStage.h"

#include "stage/ClickRelay.h"
#include "stage/HeapArenas.h"
#include "stage/QuickItems.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QUrl>

#include <algorithm>
#include <array>

namespace roadkiosk {

namespace {

// Every so many screens, the garbage of the screens left behind is collected and the freed heap
// given back, so that months of visits leave resident memory where the first hundreds put it.
constexpr int screensBetweenTidying = 100;

QQuickItem* findMadeFrom(QQuickItem* root, const char* component)
{
    if (isMadeFrom(root, component) && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findMadeFrom(child, component))
            return found;
    return nullptr;
}

QQuickItem* findFocusedOnEntry(QQuickItem* root)
{
    if (root->isVisible() && root->property("focusOnEntry").toBool())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findFocusedOnEntry(child))
            return found;
    return nullptr;
}

// A screen reader announces what takes the focus: on entry that is what the screen names to be
// read first (a section sheet's name), else the screen's title.
void focusTitle(QQuickItem* content)
{
    QQuickItem* title = findFocusedOnEntry(content);
    if (!title)
        title = findMadeFrom(content, "ScreenTitle");
    if (!title)
        return;
    title->forceActiveFocus();
    QAccessibleEvent focused(title, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

bool isKept(const QQuickItem* content) { return content->property("keptBetweenVisits").toBool(); }

// The screens that get a spare: made anew on each visit, and each 6-12 ms of items and bindings when
// made in the tap. The animation runs only while it is shown, so its spare waits still. The overview
// map starts its timers as it is made, so a spare of it would run hidden; the introduction is shown
// once; a notice is cheap.
constexpr std::array<const char*, 7> componentsWithSpares = {
    "SectionInfoScreen", "SectionPhotoScreen", "SectionMapScreen",
    "SectionSurveyScreen", "BridgeInfoScreen", "BridgePhotoPage", "Animation",
};

// Kept screens, which show only the timeline's own values, made ahead (each page of a list on its
// own) so that none is made in a tap: a corridor list's second page, its 19 entries, was 20-24 ms of
// a tap, the road-condition summary 16-23 ms. The bridge lists' pages are not: a first page is
// 9-11 ms from the menu, and the memory of all pages of both lists kept is some 13 MB.
constexpr std::array<const char*, 2> keptScreensMadeAhead = {"CorridorListPage", "RoadConditionSummary"};

template <std::size_t Size>
bool isIn(const std::array<const char*, Size>& table, const QString& component)
{
    return std::any_of(table.begin(), table.end(), [&](const char* name) { return component == QLatin1String(name); });
}

bool isMadeAheadAndKept(const QString& component) { return isIn(keptScreensMadeAhead, component); }

bool getsSpare(const QString& component) { return isIn(componentsWithSpares, component); }

QVariantMap propertiesOf(const ScreenContent& content)
{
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
    return properties;
}

// How long after a screen change, or after its last load, the next spare is begun.
constexpr int spareDelayMilliseconds = 50;

} // namespace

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
    // Screens left before and not destroyed yet (no frame came since) go now.
    destroyLeftScreens();
    if (content_) {
        // Leaves the stage at once, so that it is never seen nor takes a tap again; a kept screen is
        // only hidden. Destroyed once the next screen's frame is shown (0.5-1.5 ms of the tap
        // otherwise), and never on this stack, where the click that led here may still be.
        content_->setVisible(false);
        if (!isKept(content_)) {
            content_->setParentItem(nullptr);
            leaving_.emplace_back(content_.data());
        }
        content_ = nullptr;
    }
    gestureClip_ = nullptr;
    gestureTarget_ = nullptr;
    gestureRefused_ = false;
    dragging_ = false;
    // The taps that follow at once are the end of the one that led here; and a new screen is a
    // visitor's doing, so the idle watch begins again.
    contentShownAt_ = clock_();
    restartIdleWatch();
    // Once this screen is in, what it left behind is collected in idle time (makeNextSpare).
    makeSparesLater();
    // The new screen is drawn as soon as the tap that led here has been handled, not after the
    // platform's wait for more changes (5 ms on X): a screen change is the whole picture at once.
    QCoreApplication::postEvent(window_.get(), new QEvent(QEvent::UpdateRequest));

    const QVariantMap properties = propertiesOf(content);
    const QString componentName = toQString(content.component);
    // The page being made ahead with these values is finished now: what it has made so far is not
    // made again in the tap. Once ready it is kept, and found just below.
    if (keptBeingMadeAhead() == std::pair(componentName, properties))
        keptIncubation_->forceCompletion();
    if (QQuickItem* kept = keptWith(componentName, properties)) {
        content_ = kept;
        content_->setVisible(true);
        focusTitle(content_);
        return;
    }
    if (QQuickItem* spare = takeSpare(componentName, properties)) {
        content_ = spare;
        content_->setVisible(true);
    } else {
        QQmlComponent* component = componentFor(componentName);
        QObject* created = component->isReady()
                               ? component->createWithInitialProperties(properties, engine_.rootContext())
                               : nullptr;
        content_ = qobject_cast<QQuickItem*>(created);
        if (!content_) {
            delete created;
            return;
        }
        content_->setParent(contentHost_);
        content_->setParentItem(contentHost_);
    }
    // Each page of the lists made ahead is kept on its own: a corridor's second page is not made
    // again after its first was shown. Of any other kept screen, the one made before with other
    // values gives way (a section's bridge page: some fifty of them, each seldom seen).
    if (isKept(content_)) {
        std::vector<KeptContent>& kept = keptContents_[componentName];
        if (!isMadeAheadAndKept(componentName)) {
            for (const KeptContent& before : kept)
                if (before.item && before.item != content_)
                    before.item->deleteLater();
            kept.clear();
        }
        kept.push_back({properties, content_});
    }
    focusTitle(content_);
    if (++screensShown_ % screensBetweenTidying == 0)
        QTimer::singleShot(0, this, [this] {
            engine_.collectGarbage();
            returnFreeHeap();
        });
}

QQuickItem* QtStage::keptWith(const QString& component, const QVariantMap& properties) const
{
    const auto kept = keptContents_.constFind(component);
    if (kept == keptContents_.cend())
        return nullptr;
    for (const KeptContent& content : *kept)
        if (content.item && content.properties == properties)
            return content.item;
    return nullptr;
}

void QtStage::destroyLeftScreens()
{
    for (const QPointer<QQuickItem>& left : leaving_)
        if (left)
            left->deleteLater();
    leaving_.clear();
}

void QtStage::contentAhead(const ScreenContent& content)
{
    const QString component = toQString(content.component);
    if (!options_.spares)
        return;
    if (isMadeAheadAndKept(component)) {
        keptAhead_.push_back({component, propertiesOf(content)});
        return;
    }
    if (!getsSpare(component))
        return;
    // The first row of each: a round's first visit then sets only what differs from it.
    Spare& spare = spares_[component];
    if (spare.wanted.isEmpty())
        spare.wanted = propertiesOf(content);
}

QQuickItem* QtStage::takeSpare(const QString& component, const QVariantMap& properties)
{
    if (!options_.spares || !getsSpare(component))
        return nullptr;
    Spare& spare = spares_[component];
    spare.wanted = properties;
    makeSparesLater();
    // One still being made is finished now: what it has made so far is not made again.
    if (spare.incubation && spare.incubation->isLoading())
        spare.incubation->forceCompletion();
    if (!spare.item)
        return nullptr;
    // A value it was made with that this visit does not set would stay: then it is not used, and
    // gives way to one made with this visit's values.
    for (auto made = spare.madeWith.cbegin(); made != spare.madeWith.cend(); ++made)
        if (!properties.contains(made.key())) {
            spare.item->setParentItem(nullptr);
            spare.item->deleteLater();
            spare.item = nullptr;
            return nullptr;
        }
    QQuickItem* item = spare.item;
    spare.item = nullptr;
    for (auto value = properties.cbegin(); value != properties.cend(); ++value)
        if (spare.madeWith.value(value.key()) != value.value())
            item->setProperty(value.key().toUtf8().constData(), value.value());
    return item;
}

void QtStage::makeSparesLater()
{
    if (options_.spares && !ended_)
        sparesLater_.start(spareDelayMilliseconds);
}

// One spare at a time, after the first frame and once the shown screen's files and pictures are in.
void QtStage::makeNextSpare()
{
    if (!firstFrameShown_ || ended_)
        return;
    if (workPending() > 0 || touching_ || pressing_) {
        makeSparesLater();
        return;
    }
    if (keptIncubation_)
        return;
    for (const auto& [component, spare] : spares_)
        if (spare.incubation)
            return; // one is being made; the next is begun when it is ready
    // In the table's order; one not visited yet is made with the first row's values the timeline
    // told, else with none, and given the rest on its visit.
    for (const char* name : componentsWithSpares) {
        const QString component = QString::fromLatin1(name);
        Spare& spare = spares_[component];
        if (spare.item || spare.failed)
            continue;
        QQmlComponent* made = componentFor(component);
        if (!made->isReady()) {
            spare.failed = true;
            continue;
        }
        spare.madeWith = spare.wanted;
        spare.incubation = std::make_unique<AheadIncubator>(
            [this, component](QQmlIncubator::Status status) { spareStatusChanged(component, status); });
        spare.incubation->setInitialProperties(spare.madeWith);
        made->create(*spare.incubation, engine_.rootContext());
        return;
    }
    if (makeNextKeptAhead())
        return;
    // The spares and pages are made: the garbage of the screens left behind, and of making them, is
    // collected now, while no tap waits, rather than when the next screen's making runs out of room
    // (4-8 ms of a tap).
    if (collectedAfterScreen_ != screensShown_) {
        collectedAfterScreen_ = screensShown_;
        engine_.collectGarbage();
    }
}

bool QtStage::makeNextKeptAhead()
{
    while (nextKeptAhead_ < keptAhead_.size()) {
        const KeptAhead& page = keptAhead_[nextKeptAhead_++];
        if (keptWith(page.component, page.properties))
            continue; // visited already
        QQmlComponent* made = componentFor(page.component);
        if (!made->isReady())
            continue;
        keptIncubation_ = std::make_unique<AheadIncubator>(
            [this, index = nextKeptAhead_ - 1](QQmlIncubator::Status status) {
                if (status == QQmlIncubator::Ready || status == QQmlIncubator::Error)
                    keptAheadStatusChanged(index, status);
            });
        keptIncubation_->setInitialProperties(page.properties);
        made->create(*keptIncubation_, engine_.rootContext());
        return true;
    }
    return false;
}

std::optional<std::pair<QString, QVariantMap>> QtStage::keptBeingMadeAhead() const
{
    if (!keptIncubation_ || !keptIncubation_->isLoading() || nextKeptAhead_ == 0)
        return std::nullopt;
    const KeptAhead& making = keptAhead_[nextKeptAhead_ - 1];
    return std::pair(making.component, making.properties);
}

void QtStage::keptAheadStatusChanged(std::size_t index, QQmlIncubator::Status status)
{
    const KeptAhead& page = keptAhead_[index];
    auto* item = status == QQmlIncubator::Ready ? qobject_cast<QQuickItem*>(keptIncubation_->object()) : nullptr;
    // No visit makes its own meanwhile: a visit to this page finishes this one (showContent).
    if (item && isKept(item)) {
        item->setVisible(false);
        item->setParent(contentHost_);
        item->setParentItem(contentHost_);
        keptContents_[page.component].push_back({page.properties, item});
    } else if (status == QQmlIncubator::Ready) {
        delete keptIncubation_->object();
    }
    // Not deleted here: this is called from inside the incubation.
    QTimer::singleShot(0, this, [this] {
        if (keptIncubation_ && !keptIncubation_->isLoading())
            keptIncubation_.reset();
        makeSparesLater();
    });
}

void QtStage::spareStatusChanged(const QString& component, QQmlIncubator::Status status)
{
    if (status == QQmlIncubator::Loading || status == QQmlIncubator::Null)
        return;
    Spare& spare = spares_[component];
    if (status == QQmlIncubator::Error) {
        qWarning("spare of %s: %s", qPrintable(component),
                 qPrintable(spare.incubation->errors().isEmpty() ? QString() : spare.incubation->errors().first().toString()));
        spare.failed = true;
    } else if (auto* item = qobject_cast<QQuickItem*>(spare.incubation->object())) {
        // Put on the stage hidden, so that the tap that takes it only shows it.
        item->setVisible(false);
        item->setParent(contentHost_);
        item->setParentItem(contentHost_);
        spare.item = item;
    } else {
        delete spare.incubation->object();
        spare.failed = true;
    }
    // Not deleted here: this is called from inside the incubation.
    QTimer::singleShot(0, this, [this, component] {
        if (auto found = spares_.find(component); found != spares_.end() && found->second.incubation &&
                                                   !found->second.incubation->isLoading())
            found->second.incubation.reset();
        makeSparesLater();
    });
}

int QtStage::sparesPending() const
{
    if (!options_.spares)
        return 0;
    const int pagesPending = static_cast<int>(keptAhead_.size() - nextKeptAhead_) + (keptIncubation_ ? 1 : 0);
    return pagesPending + static_cast<int>(std::count_if(componentsWithSpares.begin(), componentsWithSpares.end(), [this](const char* name) {
        const auto found = spares_.find(QString::fromLatin1(name));
        return found == spares_.end() || found->second.incubation || (!found->second.item && !found->second.failed);
    }));
}

const QQuickItem* QtStage::spareOf(const QString& component) const
{
    const auto found = spares_.find(component);
    return found == spares_.end() ? nullptr : found->second.item.data();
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
    // A kept screen's controls are wired on its first visit already.
    if (control->findChild<ClickRelay*>(QString(), Qt::FindDirectChildrenOnly))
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

} // namespace roadkiosk
