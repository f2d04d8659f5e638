#include "tools/roadkiosk-tool/Drive.h"

#include "tools/driver/StageDriver.h"

#include <QJsonDocument>

#include <string>

namespace roadkiosk {

int drive(const QString& contentFolder, std::istream& commands, std::ostream& out)
{
    StageDriver driver(contentFolder);
    std::string line;
    while (std::getline(commands, line)) {
        const std::vector<QString> arguments = StageDriver::splitArguments(line);
        if (arguments.empty())
            continue;
        const QString error = driver.run(arguments);
        out << QJsonDocument(driver.state(error)).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
    return 0;
}

} // namespace roadkiosk
