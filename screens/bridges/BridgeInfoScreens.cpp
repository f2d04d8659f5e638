#include "screens/bridges/BridgeScreens.h"

#include "screens/bridges/Bridges.h"

#include "nav/ScreenNavigator.h"

namespace roadkiosk {

namespace {

// By position alone: the screen never looks its bridge number up in the file.
constexpr auto rows = rowsOfBridgesWithSheets<BridgeInfoRow, 1>(
    [](const ListedBridge& listed, std::size_t) { return BridgeInfoRow{listed.bridge, *listed.sheetRecord}; });

constexpr FieldPattern fields[] = {
    {"N", "", "nomorjbt", "Nomor jembatan"},     {"NJ", "", "namajbt", "Nama jembatan"},      {"KMJ", "", "km", "Kilometer"},          {"BA", "", "bangatas", "Bangunan atas"},
    {"BAT", "", "tahunjbt", "Tahun"},   {"PJ", "", "panjangjbt", "Panjang"},   {"LJB", "", "lebarjbt", "Lebar"},    {"B", "", "jmlbentang", "Bentang"},
    {"LJ", "", "lebarjl", "Lebar jalan"},     {"CD", "", "cadin", "Kode CADIN"},        {"ST", "", "statusjbt", "Status"},    {"TKA", "", "awalgps", "Koordinat awal"},
    {"TKB", "", "akhirgps", "Koordinat akhir"},   {"INS", "", "tglinspeksi", "Tanggal inspeksi"}, {"KBA", "", "kondisiba", "Kondisi bangunan atas"},   {"KL", "", "kondisilt", "Kondisi lantai"},
    {"KBB", "", "kondisibb", "Kondisi bangunan bawah"},  {"KDAS", "", "kondisidas", "Kondisi DAS"}, {"KJ", "", "kondisijbt", "Kondisi jembatan"},
};

// The controls of a bridge's data sheet: its photos, and the footer's.
struct BridgeInfoControls {
    std::string photos;
    std::string back;
    std::string home;
    std::string exit;
};

BridgeInfoControls controlsOf(const BridgeInfoRow& row)
{
    const std::string_view bridge = row.bridge.text();
    return {idOf("BTFT16", bridge), idOf("F", bridge), idOf("BTH", bridge), idOf("BTX", bridge)};
}

void setupBridgeInfo(ScreenNavigator& navigator, const BridgeInfoRow& row)
{
    const std::string_view bridge = row.bridge.text();
    const BridgeInfoControls controls = controlsOf(row);
    navigator.applyAccessibilitySettings(idOf("TKA", bridge));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(bridgeFile), bindingsFor(fields, bridge, "inforuas", row.recordIndex));
    navigator.wireClick(controls.photos, Act::navigate(bridgePhotoPage('a', row.bridge)));
    navigator.wireClick(controls.home, homeAct());
    navigator.wireClick(controls.exit, Act::exit());
    navigator.wireClick(controls.back, Act::navigate(sectionBridgePage("b001")));
}

ScreenContent bridgeInfoContent(const BridgeInfoRow& row)
{
    BridgeInfoControls controls = controlsOf(row);
    return {"BridgeInfoScreen",
            {fieldsProperty({fields}, row.bridge.text()),
             {"photosId", std::move(controls.photos)},
             {"backId", std::move(controls.back)},
             {"homeId", std::move(controls.home)},
             {"exitId", std::move(controls.exit)}}};
}

} // namespace

std::span<const BridgeInfoRow> bridgeInfoRows() { return rows; }
std::span<const FieldPattern> bridgeInfoFields() { return fields; }

void appendBridgeInfoScreens(ScreenCatalogue& catalogue)
{
    for (const BridgeInfoRow& row : rows) {
        ScreenRef screen = bridgeInfoScreen(row.bridge);
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          bridgeInfoContent(row),
                          [&row](ScreenNavigator& navigator) { setupBridgeInfo(navigator, row); }});
    }
}

} // namespace roadkiosk
