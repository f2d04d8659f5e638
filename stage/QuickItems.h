#pragma once

#include "nav/GestureInput.h"

#include <QObject>
#include <QQuickItem>
#include <QString>

#include <string_view>

namespace roadkiosk {

QString toQString(std::string_view text);

// True for an object of a QML component with that name, or of a component made from one.
bool isMadeFrom(const QObject* object, const char* component);

// The item itself or the first below it, depth first, with that object name; none without a root.
QQuickItem* findItem(QQuickItem* root, const QString& objectName);

// The position and the two scales of an item, as gestures move them.
ItemTransform itemTransform(const QQuickItem* item);

} // namespace roadkiosk
