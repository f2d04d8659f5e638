#include "app/VisitKeeping.h"

#include <QEvent>
#include <QFile>

#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace roadkiosk {

namespace {

// "Untouched for days" needs no finer time than this.
constexpr std::int64_t touchWrittenEvery = 60;

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

} // namespace

VisitKeeping::VisitKeeping(const QString& folder, QQuickWindow& window, ScreenNavigator& navigator, QObject* parent)
    : QObject(parent)
{
    writer_.setMaxThreadCount(1); // one writer: the records reach the disk in the order counted
    if (folder.isEmpty())
        return;
    folder_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder_ < 0)
        return;
    // A record that cannot be read is begun again: counters that start over are what a monitor
    // expects of a reset, where a half-read one would count wrongly.
    if (const auto kept = readVisitRecord(folder_))
        record_ = *kept;
    writtenTouch_ = record_.lastTouch;
    window.installEventFilter(this);
    navigator.watchVisits([this](const Position& position) {
        if (const auto family = familyOfScene(position.scene)) {
            ++record_.visits[*family];
            record_.lastTouch = now();
            write();
        }
    });
}

VisitKeeping::~VisitKeeping()
{
    if (folder_ < 0)
        return;
    if (record_.lastTouch != writtenTouch_)
        write();
    writer_.waitForDone();
    ::close(folder_);
}

bool VisitKeeping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::MouseButtonPress) {
        record_.lastTouch = now();
        if (record_.lastTouch - writtenTouch_ >= touchWrittenEvery)
            write();
    }
    return QObject::eventFilter(watched, event);
}

void VisitKeeping::write()
{
    // A full disk or a folder taken away costs the count, never the visit.
    writtenTouch_ = record_.lastTouch;
    writer_.start([folder = folder_, record = record_] { writeVisitRecord(folder, record); });
}

} // namespace roadkiosk
