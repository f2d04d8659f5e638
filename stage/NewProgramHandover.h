#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace roadkiosk {

// A program upgraded while the kiosk runs is taken at the next rest on the menu, never in the
// middle of a visit: once the file that the session's launcher names exists and the display has
// rested on the menu for three checks in a row (10 to 15 s), the kiosk ends, as KELUAR ends it, and
// the session starts the new program. Without a file name (a desktop start) nothing is checked.
class NewProgramHandover final : public QObject {
    Q_OBJECT
public:
    NewProgramHandover(QString newProgramFile, std::function<bool()> restingOnMenu, std::function<void()> end,
                       QObject* parent = nullptr);

private:
    void check();

    QString newProgramFile_;
    std::function<bool()> restingOnMenu_;
    std::function<void()> end_;
    QTimer checks_;
    int restingChecks_ = 0;
};

} // namespace roadkiosk
