/*
 * Keeps one driver for the whole input, so each command acts on what earlier ones left.
 */
#include "tools/roadkiosk-tool/Drive.h"

#include "screens/Timeline.h"
#include "tools/driver/StageDriver.h"
#include "tools/roadkiosk-tool/Json.h"

#include <string>

namespace roadkiosk {

int drive(const QString& contentFolder, std::istream& commands, std::ostream& out, const std::string& websiteAddress)
{
    StageDriver driver(contentFolder, buildTimeline(websiteAddress));
    std::string line;
    while (std::getline(commands, line)) {
        const std::vector<QString> arguments = StageDriver::splitArguments(line);
        if (arguments.empty())
            continue;
        const QString error = driver.run(arguments);
        // The flush lets a caller on a pipe read this answer before sending its next command.
        out << jsonText(driver.state(error), JsonLayout::OneLine) << std::endl;
    }
    // Failed commands show only in their state line, not here.
    return 0;
}

} // namespace roadkiosk
