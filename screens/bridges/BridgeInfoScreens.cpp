#include "screens/bridges/BridgeScreens.h"

#include "nav/ScreenNavigator.h"

namespace roadkiosk {

namespace {

// By position alone: the screen never looks its bridge number up in the file.
constexpr BridgeInfoRow rows[] = {{"001001", 0}, {"001002", 1}, {"001003", 2}, {"001006", 3}};

constexpr FieldPattern fields[] = {
    {"N", "", "nomorjbt"},     {"NJ", "", "namajbt"},      {"KMJ", "", "km"},          {"BA", "", "bangatas"},
    {"BAT", "", "tahunjbt"},   {"PJ", "", "panjangjbt"},   {"LJB", "", "lebarjbt"},    {"B", "", "jmlbentang"},
    {"LJ", "", "lebarjl"},     {"CD", "", "cadin"},        {"ST", "", "statusjbt"},    {"TKA", "", "awalgps"},
    {"TKB", "", "akhirgps"},   {"INS", "", "tglinspeksi"}, {"KBA", "", "kondisiba"},   {"KL", "", "kondisilt"},
    {"KBB", "", "kondisibb"},  {"KDAS", "", "kondisidas"}, {"KJ", "", "kondisijbt"},
};

void setupBridgeInfo(ScreenNavigator& navigator, const BridgeInfoRow& row)
{
    navigator.applyAccessibilitySettings(idOf("TKA", row.bridge));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(bridgeFile), bindingsFor(fields, row.bridge, "inforuas", row.recordIndex));
    navigator.wireClick(idOf("BTFT16", row.bridge), Act::navigate({idOf("fta", row.bridge), "Scene 17"}));
    navigator.wireClick(idOf("BTH", row.bridge), homeAct());
    navigator.wireClick(idOf("BTX", row.bridge), Act::exit());
    navigator.wireClick(idOf("F", row.bridge), Act::navigate({"b001", "Scene 10"}));
}

} // namespace

std::span<const BridgeInfoRow> bridgeInfoRows() { return rows; }
std::span<const FieldPattern> bridgeInfoFields() { return fields; }

void appendBridgeInfoScreens(ScreenCatalogue& catalogue)
{
    for (const BridgeInfoRow& row : rows)
        catalogue.append({"Scene 16", idOf("jb", row.bridge), {"BridgeInfoScreen", {{"bridge", std::string(row.bridge)}}},
                          [&row](ScreenNavigator& navigator) { setupBridgeInfo(navigator, row); }});
}

} // namespace roadkiosk
