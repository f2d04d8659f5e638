#pragma once

#include "nav/ScreenNavigator.h"

#include <QObject>
#include <QQuickWindow>
#include <QString>

#include <cstddef>
#include <optional>

namespace roadkiosk {

// The screen the kiosk shows, noted in a file for an operator's look from outside (the package's
// roadkiosk-screenshot): after the first frame drawn on a new screen the file is replaced whole,
// so a reader never finds half a note. Its lines are `key=value`: scene, label, atlas (the
// atlas's picture of the screen, without .png), since (seconds since the epoch) and pid (this
// program's, which tells a note from a run that has ended). Without a file name nothing is noted.
class ShownScreenNote final : public QObject {
    Q_OBJECT
public:
    ShownScreenNote(QString file, QQuickWindow& window, const ScreenNavigator& navigator, QObject* parent = nullptr);

    // The note's text for the position at index, shown since `since`.
    static QByteArray text(const ScreenCatalogue& catalogue, std::size_t index, qint64 since, qint64 pid);

private:
    void frameDrawn();

    QString file_;
    const ScreenNavigator& navigator_;
    std::optional<std::size_t> noted_;
};

} // namespace roadkiosk
