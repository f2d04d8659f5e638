#include "screens/info/RoadConditions.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

namespace {

// The road-condition summary's figures. The kilometres are the sums of `panjang` over the sections
// of each corridor's files, rounded to whole km; the condition shares are the survey office's, not
// in any data file. The mantap shares and the network's shares follow from these.
struct ConditionCorridorRow {
    std::string_view name;
    std::string_view length; // as a visitor reads it
    int shares[4]; // Baik, Sedang, Rusak Ringan, Rusak Berat, in whole percent
    std::span<const std::string_view> files; // the corridor files that hold its sections
};

constexpr std::string_view lintasTimurFiles[] = {"FXML/LINTIMJAMBI.xml", "FXML/LINTIMLAMPUNG.xml"};
constexpr std::string_view lintasTengahFiles[] = {"FXML/LINTENGJAMBI.xml", "FXML/LINTENGLAMPUNG.xml"};
constexpr std::string_view penghubungIFiles[] = {"FXML/LINHUBI.xml"};
constexpr std::string_view penghubungIIFiles[] = {"FXML/LINHUBII.xml"};
constexpr std::string_view penghubungIIIFiles[] = {"FXML/LINHUBIII.xml"};
constexpr std::string_view penghubungIVFiles[] = {"FXML/LINHUBIV.xml"};
constexpr std::string_view metropolitanFiles[] = {"FXML/LINMETRO.xml"};

constexpr ConditionCorridorRow conditionCorridors[] = {
    {"Lintas Timur", "454 km", {62, 24, 9, 5}, lintasTimurFiles},
    {"Lintas Tengah", "640 km", {48, 30, 14, 8}, lintasTengahFiles},
    {"Penghubung I", "182 km", {41, 33, 16, 10}, penghubungIFiles},
    {"Penghubung II", "246 km", {37, 31, 19, 13}, penghubungIIFiles},
    {"Penghubung III", "160 km", {45, 27, 17, 11}, penghubungIIIFiles},
    {"Penghubung IV", "255 km", {29, 34, 22, 15}, penghubungIVFiles},
    {"Metropolitan", "153 km", {70, 22, 6, 2}, metropolitanFiles},
};

// The files' sum rounded once, so not the sum of the corridors' rounded km.
constexpr std::string_view conditionNetworkLength = "2.089 km";

// "2.089 km" -> 2089: the thousands point and the unit are left out.
long long shownKilometres(std::string_view length)
{
    long long kilometres = 0;
    for (const char c : length)
        if (c >= '0' && c <= '9')
            kilometres = kilometres * 10 + (c - '0');
    return kilometres;
}

// A share of whole parts in percent, rounded half up to one decimal: 100737 / 2090 -> "48,2".
std::string oneDecimalShare(long long parts, long long whole)
{
    if (whole <= 0)
        return "0,0";
    const long long tenths = (20 * parts + whole) / (2 * whole);
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
}

} // namespace

void addRoadConditions(ScreenContent& content)
{
    std::vector<ContentRecord> corridors;
    // The network's shares weigh each corridor by its km as the screen shows them.
    long long kilometres = 0;
    long long weighted[4] = {};
    for (const ConditionCorridorRow& row : conditionCorridors) {
        std::string files; // one path a line, for the check that adds them up
        for (const std::string_view file : row.files) {
            if (!files.empty())
                files += '\n';
            files += file;
        }
        const long long km = shownKilometres(row.length);
        kilometres += km;
        for (std::size_t i = 0; i < 4; ++i)
            weighted[i] += km * row.shares[i];
        corridors.push_back({{"name", std::string(row.name)},
                             {"length", std::string(row.length)},
                             {"mantap", std::to_string(row.shares[0] + row.shares[1]) + '%'},
                             {"baik", std::to_string(row.shares[0])},
                             {"sedang", std::to_string(row.shares[1])},
                             {"rusakRingan", std::to_string(row.shares[2])},
                             {"rusakBerat", std::to_string(row.shares[3])},
                             {"files", std::move(files)}});
    }
    std::vector<std::string> networkShares;
    for (const long long parts : weighted)
        networkShares.push_back(oneDecimalShare(parts, kilometres));
    // Rounded on its own, not as the sum of the two rounded shares.
    const std::string networkMantap = oneDecimalShare(weighted[0] + weighted[1], kilometres) + '%';
    content.properties.push_back({"networkLength", std::string(conditionNetworkLength)});
    content.properties.push_back({"networkMantap", networkMantap});
    content.properties.push_back({"networkShares", std::move(networkShares)});
    content.properties.push_back({"corridors", std::move(corridors)});
}

} // namespace roadkiosk
