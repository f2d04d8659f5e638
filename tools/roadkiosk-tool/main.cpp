#include "tools/roadkiosk-tool/Atlas.h"
#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/Drive.h"

#include <QDir>
#include <QGuiApplication>

#include <cstring>
#include <unistd.h>
#include <iostream>
#include <string>

namespace {

const char* const usage = R"(Usage: roadkiosk-tool VERB [DIR] [OPTIONS]

For the people who maintain a kiosk's content. DIR is a content folder holding FXML, FOTO,
PETA and FOTO JBT; it defaults to the folder of the installed program.

Verbs:
  check [DIR] [--json]
                read the content as the kiosk does and report what will go wrong on which
                screen, one line per finding, the worst first; exit 0 when there is nothing
                but information, 1 on errors or warnings, 2 when DIR cannot be read
  drive [DIR]   run the real program offscreen; read commands from standard input, one per line
                (click ID, settle, tick N, zoom SX SY [ID], pan DX DY [ID],
                 show LABEL [SCENE] [stop|play], state, shot FILE) and print one JSON line of
                state after each
  atlas [DIR] --out OUT
                enter every screen in turn offscreen and write one PNG per screen, a contact
                sheet (index.html, overview.png) and screens.json to OUT
  --help        this text
  --version     the version
)";

QString defaultContentFolder() { return QCoreApplication::applicationDirPath(); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << usage;
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "roadkiosk-tool " << ROADKIOSK_VERSION << "\n";
        return 0;
    }
    const std::string verb = argv[1];
    if (verb == "check") {
        bool json = false;
        QString folder;
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--json") == 0)
                json = true;
            else
                folder = QDir(QString::fromLocal8Bit(argv[i])).absolutePath();
        }
        QCoreApplication application(argc, argv); // for the program's folder only
        return roadkiosk::runContentCheck((folder.isEmpty() ? defaultContentFolder() : folder).toStdString(), json,
                                          std::cout);
    }
    if (verb == "drive") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : defaultContentFolder();
        return roadkiosk::drive(folder, std::cin, std::cout);
    }
    if (verb == "atlas") {
        QString folder, out;
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
                out = QString::fromLocal8Bit(argv[++i]);
            else
                folder = QDir(QString::fromLocal8Bit(argv[i])).absolutePath();
        }
        if (out.isEmpty()) {
            std::cerr << "roadkiosk-tool atlas: --out OUT is needed\n";
            return 2;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return roadkiosk::atlas(folder.isEmpty() ? defaultContentFolder() : folder, out, std::cerr, isatty(2) != 0);
    }
    std::cerr << "roadkiosk-tool: unknown verb " << verb << "\n" << usage;
    return 2;
}
