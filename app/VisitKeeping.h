#pragma once

#include "app/VisitRecord.h"
#include "nav/ScreenNavigator.h"

#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <QThreadPool>

#include <cstdint>

namespace roadkiosk {

// Keeps the kiosk's visit record in the session's state folder, across the restarts KELUAR makes:
// each screen a visitor opens is counted and written at once, and a touch that opens none (a pan
// of the map) is written at most once a minute. The writes go on a thread of their own, in order,
// so a tap never waits for the disk; the program's end waits for the last. Without a folder
// nothing is kept.
class VisitKeeping final : public QObject {
    Q_OBJECT
public:
    VisitKeeping(const QString& folder, QQuickWindow& window, ScreenNavigator& navigator, QObject* parent = nullptr);
    ~VisitKeeping() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void write();

    int folder_ = -1;
    VisitRecord record_;
    std::int64_t writtenTouch_ = 0;
    QThreadPool writer_;
};

} // namespace roadkiosk
