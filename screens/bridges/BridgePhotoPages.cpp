#include "screens/bridges/BridgeScreens.h"

#include "screens/bridges/BridgeControls.h"
#include "screens/bridges/Bridges.h"

#include "nav/ScreenNavigator.h"
#include "screens/PicturePlace.h"

#include <iterator>
#include <string>
#include <vector>

namespace roadkiosk {

namespace {

// Three pages for each bridge with a data sheet; the first reads its record.
constexpr char pageLetters[] = {'a', 'b', 'c'};
constexpr auto rows = rowsOfBridgesWithSheets<BridgePhotoPageRow, std::size(pageLetters)>(
    [](const ListedBridge& listed, std::size_t page) {
        return BridgePhotoPageRow{listed.bridge, pageLetters[page],
                                  page == 0 ? listed.sheetRecord : std::nullopt};
    });

constexpr FieldPattern fields[] = {{"N17", "", "nomorjbt", "Nomor jembatan"}, {"NJ17", "", "namajbt", "Nama jembatan"}};

// The upper and the lower photo, 400 x 300 pixels each.
constexpr PicturePlace upper{250, 530, 1.45, 400, 300};
constexpr PicturePlace lower{250, 1120, 1.45, 400, 300};

// A page switch: the letter names the page it stands on, the digit the page it leads to.
struct PageSwitch {
    std::string_view control;
    char to;
};
constexpr PageSwitch switchesOfA[] = {{"NA2", 'b'}, {"NA3", 'c'}};
constexpr PageSwitch switchesOfB[] = {{"NB1", 'a'}, {"NB3", 'c'}};
constexpr PageSwitch switchesOfC[] = {{"NC1", 'a'}, {"NC2", 'b'}};

// What each of the three pages shows besides its photos, and where its switches lead. The tab of a
// page, and every switch that leads to it, carries its caption; the tabs stand in this order.
struct PhotoPageKind {
    char page;
    std::string_view caption;
    std::string_view subtitle;
    std::string_view upperView;
    std::string_view lowerView;
    std::string_view upperFile; // the view as the photo's file name begins: "AW 15.001.001.JPG"
    std::string_view lowerFile;
    std::string_view heading; // pages without the bridge's number and name
    std::string_view note;
    std::string_view hint;    // pages whose footer has no controls
    std::span<const PageSwitch> switches;
};

constexpr std::string_view wayOutHint = "Data jembatan dan tombol keluar ada di halaman AWAL / AKHIR.";

constexpr PhotoPageKind kinds[] = {
    {'a', "AWAL / AKHIR", "Halaman foto 1 dari 3: awal dan akhir jembatan", "AWAL JEMBATAN", "AKHIR JEMBATAN", "AW", "AK", "", "", "",
     switchesOfA},
    {'b', "TEPI KIRI / KANAN", "Halaman foto 2 dari 3: tepi kiri dan tepi kanan", "TEPI KIRI", "TEPI KANAN", "TKR", "TKK",
     "TEPI KIRI DAN TEPI KANAN", "Jembatan dilihat dari tepi kirinya dan dari tepi kanannya.", wayOutHint, switchesOfB},
    {'c', "TAMPAK KIRI / KANAN", "Halaman foto 3 dari 3: tampak kiri dan tampak kanan", "TAMPAK KIRI", "TAMPAK KANAN",
     "TAKR", "TAKK", "TAMPAK KIRI DAN TAMPAK KANAN", "Jembatan dilihat dari sisi kirinya dan dari sisi kanannya.", wayOutHint,
     switchesOfC},
};

// The place of a page's tab, counted from the left.
constexpr std::size_t tabOf(char page)
{
    std::size_t slot = 0;
    while (slot + 1 < std::size(kinds) && kinds[slot].page != page)
        ++slot;
    return slot;
}

// Page a alone has a footer, in the order it is wired: the way back to the data sheet, and Exit.
// The other pages' ids for it are "".
constexpr BridgeControl firstPageControls[] = {
    {"backId", "BTIN17", BridgeWay::Sheet},
    {"exitId", "BTX17", BridgeWay::Exit},
};

void placePhotos(ScreenNavigator& navigator, const BridgePhotoPageRow& row)
{
    const PhotoPageKind& kind = kinds[tabOf(row.page)];
    placePictureAt(navigator, bridgePhotoFile(row.bridge, kind.upperFile), upper);
    placePictureAt(navigator, bridgePhotoFile(row.bridge, kind.lowerFile), lower);
}

void setupBridgePhotoPage(ScreenNavigator& navigator, const BridgePhotoPageRow& row)
{
    const PhotoPageKind& kind = kinds[tabOf(row.page)];
    navigator.stopDisplay();
    if (row.page == 'a') {
        navigator.startXmlFileLoad(std::string(bridgeFile),
                                   bindingsFor(fields, row.bridge.text(), "inforuas", row.recordIndex.value_or(0)));
        wireBridgeControls(navigator, firstPageControls, row.bridge.text(), ScreenPictures::RemovedOnLeaving);
    }
    placePhotos(navigator, row);
    for (const PageSwitch& pageSwitch : kind.switches)
        navigator.wireClick(idOf(pageSwitch.control, row.bridge.text()),
                            Act::removePicturesThenNavigate(bridgePhotoPage(pageSwitch.to, row.bridge)));
}

ScreenContent bridgePhotoContent(const BridgePhotoPageRow& row)
{
    const std::size_t tab = tabOf(row.page);
    const PhotoPageKind& kind = kinds[tab];
    std::vector<ContentRecord> switches;
    for (const PageSwitch& pageSwitch : kind.switches) {
        const std::size_t to = tabOf(pageSwitch.to);
        switches.push_back({{"id", idOf(pageSwitch.control, row.bridge.text())},
                            {"caption", std::string(kinds[to].caption)},
                            {"tab", std::to_string(to)}});
    }
    // The frame beneath each photo, with the view it shows.
    std::vector<ContentRecord> pictures{frameOf(upper), frameOf(lower)};
    pictures[0]["view"] = kind.upperView;
    pictures[1]["view"] = kind.lowerView;
    ScreenContent content{"BridgePhotoPage",
                          {{"subtitle", std::string(kind.subtitle)},
                           {"pictures", std::move(pictures)},
                           {"heading", std::string(kind.heading)},
                           {"note", std::string(kind.note)},
                           {"hint", std::string(kind.hint)},
                           {"tab", static_cast<int>(tab)},
                           {"tabCaption", std::string(kind.caption)},
                           {"switches", std::move(switches)},
                           // Only the first page shows the bridge's number and name.
                           fieldsProperty({row.page == 'a' ? std::span(fields) : std::span<const FieldPattern>()},
                                          row.bridge.text())}};
    for (const BridgeControl& control : firstPageControls)
        content.properties.push_back({std::string(control.property), row.page == 'a' ? control.id(row.bridge.text()) : ""});
    return content;
}

} // namespace

std::span<const BridgePhotoPageRow> bridgePhotoPages() { return rows; }

std::string bridgePhotoFile(BridgeCode bridge, std::string_view view)
{
    const std::string_view code = bridge.text();
    const std::string section(code.substr(0, 3));
    return "FOTO JBT/" + section + "/" + std::string(view) + " 15." + section + "." + std::string(code.substr(3)) + ".JPG";
}
std::span<const FieldPattern> bridgePhotoFields() { return fields; }

void appendBridgePhotoPages(ScreenCatalogue& catalogue)
{
    for (const BridgePhotoPageRow& row : rows) {
        ScreenRef screen = bridgePhotoPage(row.page, row.bridge);
        catalogue.append({std::move(screen.scene), std::move(screen.label), bridgePhotoContent(row),
                          [&row](ScreenNavigator& navigator) { setupBridgePhotoPage(navigator, row); }});
    }
}

} // namespace roadkiosk
