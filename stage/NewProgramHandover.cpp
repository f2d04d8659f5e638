/*
 * Polls every five seconds for a new program's file and ends the kiosk through a callback once the
 * menu has rested long enough.
 */
#include "stage/NewProgramHandover.h"

#include <QFileInfo>

#include <chrono>

namespace roadkiosk {

NewProgramHandover::NewProgramHandover(QString newProgramFile, std::function<bool()> restingOnMenu,
                                       std::function<void()> end, QObject* parent)
    : QObject(parent), newProgramFile_(std::move(newProgramFile)), restingOnMenu_(std::move(restingOnMenu)),
      end_(std::move(end))
{
    if (newProgramFile_.isEmpty())
        return;
    checks_.setInterval(std::chrono::seconds(5));
    connect(&checks_, &QTimer::timeout, this, &NewProgramHandover::check);
    checks_.start();
}

void NewProgramHandover::check()
{
    restingChecks_ = restingOnMenu_() ? restingChecks_ + 1 : 0;
    // One check away from the menu starts the count again; a file that appears after a longer rest
    // is taken at the next check.
    if (restingChecks_ >= 3 && QFileInfo::exists(newProgramFile_)) {
        checks_.stop();
        end_();
    }
}

} // namespace roadkiosk
