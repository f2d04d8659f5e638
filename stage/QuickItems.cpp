/*
 * Helpers over Qt Quick's item tree: text conversion, a test of an object's component through its
 * chain of meta-objects, a search by object name, and a reading of an item's place and scale.
 */
#include "stage/QuickItems.h"

#include <QByteArray>
#include <QMetaObject>

namespace roadkiosk {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool isMadeFrom(const QObject* object, const char* component)
{
    // QML names a component's C++ type after the component ("KioskField_QMLTYPE_12").
    for (const QMetaObject* type = object->metaObject(); type; type = type->superClass())
        if (QByteArray(type->className()).startsWith(component))
            return true;
    return false;
}

QQuickItem* findItem(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    // Where names repeat, a match deep inside an earlier child wins over a later child itself.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    return nullptr;
}

ItemTransform itemTransform(const QQuickItem* item)
{
    // An item without a scaleX or scaleY property gives 0 for it, as an invalid QVariant converts
    // to 0.
    return {item->x(), item->y(), item->property("scaleX").toDouble(), item->property("scaleY").toDouble()};
}

} // namespace roadkiosk
