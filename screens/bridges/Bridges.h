#pragma once

#include "screens/bridges/BridgeScreens.h"

#include <array>
#include <cstddef>
#include <utility>

namespace roadkiosk {

namespace bridgesOf {
// In the order of the bridge file. Section 001's bridges have data sheets, at
// these records; its list skips the bridge numbers 004 and 005, as the bridge file does.
inline constexpr ListedBridge section001[] = {
    {"001001", "ANAK SUNGAI LUBAWAN", 0},
    {"001002", "KALI TAPELUNA", 1},
    {"001003", "AIR BAMO", 2},
    {"001006", "SUNGAI MEJEJIH", 3},
};
inline constexpr ListedBridge section002[] = {
    {"002001", "SUNGAI PORIMPUS"},
    {"002002", "ANAK SUNGAI DIPAMBE"},
    {"002003", "ANAK SUNGAI GUMUMMUH"},
};
inline constexpr ListedBridge section003[] = {
    {"003001A", "KALI JERAMIN"},
    {"003002", "BATANG MEKARSA"},
    {"003004", "AIR BAPAK"},
    {"003005", "ANAK SUNGAI MENBUR"},
    {"003006", "AIR LUMTON"},
    {"003007", "AIR RIKUMTAS"},
    {"003008", "KALI TIRGEPIH"},
    {"003010", "BATANG GAGAMKUK"},
    {"003011", "AIR CEMPALA"},
    {"003013", "KALI SEMKUT"},
    {"003014", "BATANG REPEWIH"},
};
} // namespace bridgesOf

inline constexpr std::string_view noDetailNote = "Data rinci jembatan ruas ini belum tersedia.";

inline constexpr SectionBridgePageRow sectionBridgePageRows[] = {
    {1, "b001", bridgesOf::section001, 1, "Sentuh jembatan untuk melihat data dan fotonya."},
    {2, "b002", bridgesOf::section002, 1, noDetailNote},
    {3, "b003", bridgesOf::section003, 2, noDetailNote},
};

// The bridges that have a data sheet, in the order of the section bridge pages.
constexpr std::size_t bridgesWithSheetsCount()
{
    std::size_t count = 0;
    for (const SectionBridgePageRow& page : sectionBridgePageRows)
        for (const ListedBridge& listed : page.bridges)
            count += listed.sheetRecord ? 1 : 0;
    return count;
}

constexpr const ListedBridge& bridgeWithSheet(std::size_t n)
{
    for (const SectionBridgePageRow& page : sectionBridgePageRows)
        for (const ListedBridge& listed : page.bridges)
            if (listed.sheetRecord && n-- == 0)
                return listed;
    return sectionBridgePageRows[0].bridges[0]; // not reached: n is below the count
}

// A family's rows, `perBridge` made by `make(bridge, k)` for each bridge with a data sheet.
template <typename Row, std::size_t perBridge, typename Make>
constexpr std::array<Row, bridgesWithSheetsCount() * perBridge> rowsOfBridgesWithSheets(Make make)
{
    return [&]<std::size_t... N>(std::index_sequence<N...>) {
        return std::array<Row, sizeof...(N)>{make(bridgeWithSheet(N / perBridge), N % perBridge)...};
    }(std::make_index_sequence<bridgesWithSheetsCount() * perBridge>{});
}

} // namespace roadkiosk
