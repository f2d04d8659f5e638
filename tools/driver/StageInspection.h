#pragma once

#include "stage/PictureItem.h"
#include "stage/QtStage.h"
#include "stage/QuickItems.h"

#include <QQuickItem>
#include <QString>

#include <string_view>
#include <utility>
#include <vector>

namespace roadkiosk {

// What the shown screen holds, read off the stage's items for the driver, the atlas and the tests.

// The item of the shown content with that id, or none.
QQuickItem* findControl(const QtStage& stage, const QString& id);
// The picture slots, bottom to top.
std::vector<const PictureItem*> shownPictures(const QtStage& stage);
// Every text field of the shown content, in tree order.
std::vector<std::pair<QString, QString>> shownFieldTexts(const QtStage& stage);
// The clip with that id and every named object inside it; none when the content has no such clip.
std::vector<std::pair<QString, ItemTransform>> gestureTargets(const QtStage& stage, std::string_view clipId);

} // namespace roadkiosk
