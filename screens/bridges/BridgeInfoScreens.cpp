/*
 * Builds one data sheet screen for each bridge that has a sheet record and appends them to the
 * catalogue. Each row pairs a bridge's code with the index of its record. The content given to the
 * QML and the setup that loads and wires the screen read the same field and control tables, so the
 * ids agree on both sides.
 */
#include "screens/bridges/BridgeScreens.h"

#include "screens/bridges/BridgeControls.h"
#include "screens/bridges/Bridges.h"

#include "nav/ScreenNavigator.h"

namespace roadkiosk {

namespace {

// By position alone: the screen never looks its bridge number up in the file.
constexpr auto rows = rowsOfBridgesWithSheets<BridgeInfoRow, 1>(
    [](const ListedBridge& listed, std::size_t) { return BridgeInfoRow{listed.bridge, *listed.sheetRecord}; });

// The bridge's code follows the prefix: "KMJ" and "001006" give "KMJ001006", which receives the
// record's "km".
constexpr FieldPattern fields[] = {
    {"N", "", "nomorjbt", "Nomor jembatan"},     {"NJ", "", "namajbt", "Nama jembatan"},      {"KMJ", "", "km", "Kilometer"},          {"BA", "", "bangatas", "Bangunan atas"},
    {"BAT", "", "tahunjbt", "Tahun"},   {"PJ", "", "panjangjbt", "Panjang"},   {"LJB", "", "lebarjbt", "Lebar"},    {"B", "", "jmlbentang", "Bentang"},
    {"LJ", "", "lebarjl", "Lebar jalan"},     {"CD", "", "cadin", "Kode CADIN"},        {"ST", "", "statusjbt", "Status"},    {"TKA", "", "awalgps", "Koordinat awal"},
    {"TKB", "", "akhirgps", "Koordinat akhir"},   {"INS", "", "tglinspeksi", "Tanggal inspeksi"}, {"KBA", "", "kondisiba", "Kondisi bangunan atas"},   {"KL", "", "kondisilt", "Kondisi lantai"},
    {"KBB", "", "kondisibb", "Kondisi bangunan bawah"},  {"KDAS", "", "kondisidas", "Kondisi DAS"}, {"KJ", "", "kondisijbt", "Kondisi jembatan"},
};

// The way to its photos, and the footer's, in the order they are wired.
constexpr BridgeControl controls[] = {
    {"photosId", "BTFT16", BridgeWay::Photos},
    {"homeId", "BTH", BridgeWay::Home},
    {"exitId", "BTX", BridgeWay::Exit},
    {"backId", "F", BridgeWay::SectionPage},
};

void setupBridgeInfo(ScreenNavigator& navigator, const BridgeInfoRow& row)
{
    const std::string_view bridge = row.bridge.text();
    // The same id as the "awalgps" field's, so a change to that prefix in the table must be made
    // here too.
    navigator.applyAccessibilitySettings(idOf("TKA", bridge));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(bridgeFile), bindingsFor(fields, bridge, "inforuas", row.recordIndex));
    // The key also yields the way back: "001006" leads to section page "b001".
    wireBridgeControls(navigator, controls, bridge, ScreenPictures::None);
}

// Runs while the catalogue is assembled, so it carries ids and captions but no values from the
// file.
ScreenContent bridgeInfoContent(const BridgeInfoRow& row)
{
    ScreenContent content{"BridgeInfoScreen", {fieldsProperty({fields}, row.bridge.text())}};
    appendControlIds(content.properties, controls, row.bridge.text());
    return content;
}

} // namespace

std::span<const BridgeInfoRow> bridgeInfoRows() { return rows; }
std::span<const FieldPattern> bridgeInfoFields() { return fields; }

void appendBridgeInfoScreens(ScreenCatalogue& catalogue)
{
    for (const BridgeInfoRow& row : rows) {
        ScreenRef screen = bridgeInfoScreen(row.bridge);
        // The setup keeps a reference to its row, which stays valid because the table has static
        // storage.
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          bridgeInfoContent(row),
                          [&row](ScreenNavigator& navigator) { setupBridgeInfo(navigator, row); }});
    }
}

} // namespace roadkiosk
