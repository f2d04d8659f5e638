#include "stage/FaultReport.h"
#include "stage/HeapArenas.h"
#include "stage/KioskStart.h"

#include <QGuiApplication>

#include <cstring>

namespace {

// The kiosk session's unit passes --kiosk; by hand the program runs as a desktop program.
roadkiosk::Session sessionOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--kiosk") == 0)
            return roadkiosk::Session::Kiosk;
    return roadkiosk::Session::Desktop;
}

} // namespace

int main(int argc, char** argv)
{
    roadkiosk::keepMessagesUntilFatal();
    roadkiosk::limitHeapArenas();
    const roadkiosk::Session session = sessionOf(argc, argv);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("roadkiosk"));
    return roadkiosk::runKiosk({QGuiApplication::applicationDirPath(), session, ROADKIOSK_WEBSITE_ADDRESS});
}
