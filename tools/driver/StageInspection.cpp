/*
 * Reads the live Qt Quick item tree of the shown screen into plain lists. Two recursive collectors
 * append an item before its children, so their lists run parent first, then depth first. The
 * public functions choose where the walk starts: the whole shown content for field texts, one clip
 * for gesture targets. Pictures come from the stage's separate picture layer, not from the
 * content.
 */
#include "tools/driver/StageInspection.h"

namespace roadkiosk {

namespace {

void collectFields(QQuickItem* item, std::vector<std::pair<QString, QString>>& fields)
{
    if (isMadeFrom(item, "KioskField") && !item->objectName().isEmpty())
        fields.emplace_back(item->objectName(), item->property("text").toString());
    for (QQuickItem* child : item->childItems())
        collectFields(child, fields);
}

// Takes named items of whatever type, the starting item included, so a named clip stands first in
// its own target list.
void collectTargets(QQuickItem* item, std::vector<std::pair<QString, ItemTransform>>& targets)
{
    if (!item->objectName().isEmpty())
        targets.emplace_back(item->objectName(), itemTransform(item));
    for (QQuickItem* child : item->childItems())
        collectTargets(child, targets);
}

} // namespace

QQuickItem* findControl(const QtStage& stage, const QString& id) { return findItem(stage.shownContent(), id); }

std::vector<const PictureItem*> shownPictures(const QtStage& stage)
{
    std::vector<const PictureItem*> shown;
    // Only direct children count; items on the layer that are no PictureItem are skipped.
    for (QQuickItem* child : stage.pictureLayer()->childItems())
        if (const auto* picture = qobject_cast<const PictureItem*>(child))
            shown.push_back(picture);
    return shown;
}

std::vector<std::pair<QString, QString>> shownFieldTexts(const QtStage& stage)
{
    std::vector<std::pair<QString, QString>> fields;
    // Without shown content the list stays empty.
    if (QQuickItem* content = stage.shownContent())
        collectFields(content, fields);
    return fields;
}

std::vector<std::pair<QString, ItemTransform>> gestureTargets(const QtStage& stage, std::string_view clipId)
{
    std::vector<std::pair<QString, ItemTransform>> targets;
    if (clipId.empty())
        return targets;
    if (QQuickItem* clip = findItem(stage.shownContent(), toQString(clipId)))
        collectTargets(clip, targets);
    return targets;
}

} // namespace roadkiosk
