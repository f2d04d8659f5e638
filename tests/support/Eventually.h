#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace roadkiosk::testing {

// Runs the event loop until the condition holds, for at most ten seconds; whether it holds then.
inline bool eventually(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

} // namespace roadkiosk::testing
