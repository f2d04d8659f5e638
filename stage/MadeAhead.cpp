#include "stage/MadeAhead.h"

namespace roadkiosk {

namespace {

// A slice, and the pause after it in which taps and frames come first.
constexpr int sliceMilliseconds = 2;
constexpr int pauseMilliseconds = 4;

} // namespace

IdleIncubation::IdleIncubation(std::function<bool()> mayWork) : mayWork_(std::move(mayWork))
{
    slices_.setTimerType(Qt::PreciseTimer);
    slices_.setInterval(pauseMilliseconds);
    connect(&slices_, &QTimer::timeout, this, [this] {
        if (incubatingObjectCount() > 0 && mayWork_())
            incubateFor(sliceMilliseconds);
    });
}

void IdleIncubation::incubatingObjectCountChanged(int count)
{
    if (count > 0 && !slices_.isActive())
        slices_.start();
    else if (count == 0)
        slices_.stop();
}

} // namespace roadkiosk
