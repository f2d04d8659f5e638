#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>
#include <string_view>

namespace roadkiosk {

// The one way the tool writes JSON: drive's state lines, the atlas's screens.json and the
// check's report all go through here.
enum class JsonLayout { OneLine, Indented };

// `Json` is a QJsonObject or a QJsonArray.
template <typename Json>
std::string jsonText(const Json& json, JsonLayout layout)
{
    return QJsonDocument(json)
        .toJson(layout == JsonLayout::OneLine ? QJsonDocument::Compact : QJsonDocument::Indented)
        .toStdString();
}

// A text of the core, which is UTF-8 or meant to be, as a JSON string.
inline QJsonValue jsonString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace roadkiosk
