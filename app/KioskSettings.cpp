#include "app/KioskSettings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <iterator>

namespace roadkiosk {

namespace {

constexpr const char* idleReturnKey = "kiosk/idle-return-seconds";
// Shorter than this, a visitor still reading a data sheet would be sent away; longer than a day
// is a typing error.
constexpr long long shortestIdleReturn = 10;
constexpr long long longestIdleReturn = 24 * 60 * 60;

constexpr const char* knownKeys[] = {idleReturnKey};

// The value as the operator wrote it: QSettings reads "1,5" as a list, which shows as its parts.
QString written(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

SettingsReading readKioskSettings(const QString& path, bool required)
{
    SettingsReading reading;
    const QFileInfo file(path);
    if (!file.exists()) {
        if (required)
            reading.problems << path + QStringLiteral(": is not there; the built-in settings are used");
        return reading;
    }
    if (!file.isFile() || !file.isReadable()) {
        reading.problems << path + QStringLiteral(": cannot be read; the built-in settings are used");
        return reading;
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        reading.problems << path + QStringLiteral(": is not a settings file in INI form; the built-in settings are used");
        return reading;
    }

    for (const QString& key : settings.allKeys())
        if (std::find(std::begin(knownKeys), std::end(knownKeys), key) == std::end(knownKeys))
            reading.problems << path + QStringLiteral(": ") + key + QStringLiteral(" is not a setting of the kiosk; it is left aside");

    if (settings.contains(idleReturnKey)) {
        const QString value = written(settings.value(idleReturnKey)).trimmed();
        bool number = false;
        const long long seconds = value.toLongLong(&number);
        if (number && (seconds == 0 || (seconds >= shortestIdleReturn && seconds <= longestIdleReturn)))
            reading.settings.idleReturn = std::chrono::seconds(seconds);
        else
            reading.problems << path + QStringLiteral(": ") + idleReturnKey + QStringLiteral(" = \"") + value +
                                    QStringLiteral("\" is not a whole number of seconds from %1 to %2, or 0 for never; "
                                                   "the built-in %3 is used (the kiosk stays on its screen)")
                                        .arg(shortestIdleReturn)
                                        .arg(longestIdleReturn)
                                        .arg(KioskSettings{}.idleReturn.count());
    }
    return reading;
}

} // namespace roadkiosk
