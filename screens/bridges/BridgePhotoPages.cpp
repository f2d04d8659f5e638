#include "screens/bridges/BridgeScreens.h"

#include "nav/ScreenNavigator.h"

namespace roadkiosk {

namespace {

constexpr BridgePhotoPageRow rows[] = {
    {"001001", 'a', 0, "FOTO JBT/001/AW 15.001.001.JPG", "FOTO JBT/001/AK 15.001.001.JPG"},
    {"001001", 'b', std::nullopt, "FOTO JBT/001/TKR 15.001.001.JPG", "FOTO JBT/001/TKK 15.001.001.JPG"},
    {"001001", 'c', std::nullopt, "FOTO JBT/001/TAKR 15.001.001.JPG", "FOTO JBT/001/TAKK 15.001.001.JPG"},
    {"001002", 'a', 1, "FOTO JBT/001/AW 15.001.002.JPG", "FOTO JBT/001/AK 15.001.002.JPG"},
    {"001002", 'b', std::nullopt, "FOTO JBT/001/TKR 15.001.002.JPG", "FOTO JBT/001/TKK 15.001.002.JPG"},
    {"001002", 'c', std::nullopt, "FOTO JBT/001/TAKR 15.001.002.JPG", "FOTO JBT/001/TAKK 15.001.002.JPG"},
    {"001003", 'a', 2, "FOTO JBT/001/AW 15.001.003.JPG", "FOTO JBT/001/AK 15.001.003.JPG"},
    {"001003", 'b', std::nullopt, "FOTO JBT/001/TKR 15.001.003.JPG", "FOTO JBT/001/TKK 15.001.003.JPG"},
    {"001003", 'c', std::nullopt, "FOTO JBT/001/TAKR 15.001.003.JPG", "FOTO JBT/001/TAKK 15.001.003.JPG"},
    {"001006", 'a', 3, "FOTO JBT/001/AW 15.001.006.JPG", "FOTO JBT/001/AK 15.001.006.JPG"},
    {"001006", 'b', std::nullopt, "FOTO JBT/001/TKR 15.001.006.JPG", "FOTO JBT/001/TKK 15.001.006.JPG"},
    {"001006", 'c', std::nullopt, "FOTO JBT/001/TAKR 15.001.006.JPG", "FOTO JBT/001/TAKK 15.001.006.JPG"},
};

constexpr FieldPattern fields[] = {{"N17", "", "nomorjbt", "Nomor jembatan"}, {"NJ17", "", "namajbt", "Nama jembatan"}};

struct Photo {
    double x;
    double y;
    double scale;
};
constexpr Photo upper{250, 530, 1.45};
constexpr Photo lower{250, 1120, 1.45};

// A page switch: the letter names the page it stands on, the digit the page it leads to.
struct PageSwitch {
    std::string_view control;
    char to;
};
constexpr PageSwitch switchesOfA[] = {{"NA2", 'b'}, {"NA3", 'c'}};
constexpr PageSwitch switchesOfB[] = {{"NB1", 'a'}, {"NB3", 'c'}};
constexpr PageSwitch switchesOfC[] = {{"NC1", 'a'}, {"NC2", 'b'}};

void placePhotos(ScreenNavigator& navigator, const BridgePhotoPageRow& row)
{
    navigator.placePicture(std::string(row.upperPhoto), upper.x, upper.y, upper.scale);
    navigator.placePicture(std::string(row.lowerPhoto), lower.x, lower.y, lower.scale);
}

void wireSwitches(ScreenNavigator& navigator, const BridgePhotoPageRow& row, std::span<const PageSwitch> switches)
{
    for (const PageSwitch& pageSwitch : switches)
        navigator.wireClick(idOf(pageSwitch.control, row.bridge.text()),
                            Act::removePicturesThenNavigate(bridgePhotoPage(pageSwitch.to, row.bridge)));
}

void setupBridgePhotoPage(ScreenNavigator& navigator, const BridgePhotoPageRow& row)
{
    navigator.stopDisplay();
    switch (row.page) {
    case 'a':
        navigator.startXmlFileLoad(std::string(bridgeFile),
                                   bindingsFor(fields, row.bridge.text(), "inforuas", row.recordIndex.value_or(0)));
        navigator.wireClick(idOf("BTIN17", row.bridge.text()),
                            Act::removePicturesThenNavigate(bridgeInfoScreen(row.bridge)));
        navigator.wireClick(idOf("BTX17", row.bridge.text()), Act::exit());
        placePhotos(navigator, row);
        wireSwitches(navigator, row, switchesOfA);
        break;
    case 'b':
        placePhotos(navigator, row);
        wireSwitches(navigator, row, switchesOfB);
        break;
    default:
        placePhotos(navigator, row);
        wireSwitches(navigator, row, switchesOfC);
        break;
    }
}

} // namespace

std::span<const BridgePhotoPageRow> bridgePhotoPages() { return rows; }
std::span<const FieldPattern> bridgePhotoFields() { return fields; }

void appendBridgePhotoPages(ScreenCatalogue& catalogue)
{
    for (const BridgePhotoPageRow& row : rows) {
        ScreenRef screen = bridgePhotoPage(row.page, row.bridge);
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          {"BridgePhotoPage",
                           {{"bridge", std::string(row.bridge.text())}, {"page", std::string(1, row.page)},
                            // Only the first page shows the bridge's number and name.
                            fieldsProperty({row.page == 'a' ? std::span(fields) : std::span<const FieldPattern>()},
                                           row.bridge.text())}},
                          [&row](ScreenNavigator& navigator) { setupBridgePhotoPage(navigator, row); }});
    }
}

} // namespace roadkiosk
