/*
 * Holds the corridor list pages as constant tables and finds the page that lists a given section.
 * Each page row views one of the section lists and names its neighbours by label, which chains the
 * pages into one sequence ending in a summary page without entries. The lookup walks the same rows
 * and lists, so moving a section to another list also changes the page found for it. No code
 * stands in two lists; the lookup relies on this to have a single answer.
 */
#pragma once

#include "screens/ScreenLabels.h"

#include <span>
#include <string_view>

namespace roadkiosk {

// An entry of a corridor list page: the section's code and the name its entry shows.
struct CorridorEntry {
    std::string_view code; // with its leading zeros, as a SectionCode holds it
    std::string_view name;
};

// A corridor list page of "Scene 3", with the header its page shows; the subtitle is followed by
// the number of sections the page lists (on the summary page, the whole network's).
struct CorridorListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: the last page
    std::string_view previous; // empty: the first page
    // A view of one of the arrays below, which takes its length from the array: a section added
    // there needs no count changed here.
    std::span<const CorridorEntry> entries;
    std::string_view title;
    std::string_view subtitle;
};

// The corridor list pages of "Scene 3" and the sections each lists, in the order of its entries.
namespace listed {
// The order is that of the page, not of the codes: 042 stands between 008 and 009, where its name
// continues from TALANG PELANGKI. Sorting the list would break that chain of places.
inline constexpr CorridorEntry ruaslintim[] = {
    {"001", "KUALA JERAMIN - PEMATANG JERAMIN"},
    {"002", "PEMATANG JERAMIN - KUALA PELANGKI"},
    {"003", "KUALA PELANGKI - RANTAU LENGKARA"},
    {"008", "PASAR GADINGSA - TALANG PELANGKI"},
    {"042", "TALANG PELANGKI - PADANG SIRANDAU"},
    {"009", "PADANG SIRANDAU - TALANG KUNDALA"},
    {"010", "TALANG KUNDALA - TELUK PARUMAN"},
};
// Codes that share their first three digits need not follow the shorter code: 01511 comes before
// 015, and 02011 and 02012 before 020.
inline constexpr CorridorEntry ruaslintengj[] = {
    {"011", "TELUK BERINGSA - RANTAU NAROGAN"},
    {"012", "RANTAU NAROGAN - TANJUNG PERIUKAN"},
    {"013", "TANJUNG PERIUKAN - RANTAU DAMARSA"},
    {"01311", "BATAS KOTA DAMARSA - PASAR DAMARSA"},
    {"01411", "JL. LINGKAR DAMARSA - BATU BALIRANG"},
    {"01511", "BATAS KOTA DAMARSA - RUMBARAN"},
    {"015", "RANTAU DAMARSA - TALANG TERANDA"},
    {"016", "TALANG TERANDA - JATILOR"},
    {"017", "JATILOR - PEMATANG SENGKILA"},
    {"018", "PEMATANG SENGKILA - TANJUNG KELAWIT"},
    {"019", "TANJUNG KELAWIT - PASAR KENDARIM"},
    {"01911", "BATAS KOTA KENDARIM - SUNGAI BELUSAR"},
    {"01912", "JL. LINGKAR KENDARIM - BATU LUBAWAN"},
    {"02011", "JL. LINGKAR KENDARIM - SIMPANG PAKUWERA"},
    {"02012", "BATAS KOTA KENDARIM - KUALA TAPELUNA"},
    {"020", "PASAR KENDARIM - PEMATANG PUDARAN"},
    {"03011", "BATAS KOTA PUDARAN - LEMBAWA"},
    {"03012", "BATAS KOTA PUDARAN - LUBAWAN"},
    {"03111", "JL. LINGKAR PUDARAN - SIMPANG GADINGSA"},
};
// A longer code does not imply that its first three digits are a section too: 02311 and 02411 are
// listed here, while 023 and 024 are in no list.
inline constexpr CorridorEntry ruaslintengl[] = {
    {"021", "TELUK KUNDALA - TANJUNG BERINGSA"},
    {"02111", "JL. LINGKAR BERINGSA - SUNGAI SIBULANTA"},
    {"022", "TANJUNG BERINGSA - ARUMPELA"},
    {"02311", "BATAS KOTA ARUMPELA - PASAR PELANGKI"},
    {"02411", "JL. LINGKAR ARUMPELA - LUBUK SARANI"},
    {"025", "ARUMPELA - BUKIT DAMARSA"},
    {"026", "BUKIT DAMARSA - BALIRANG"},
};
// Two corridors share this list with no mark between them; only the page's title and subtitle name
// both.
inline constexpr CorridorEntry ruashub12[] = {
    {"027", "TELUK RANTIKAL - TALANG PERIUKAN"},
    {"028", "TALANG PERIUKAN - KELAWIT"},
    {"02811", "JL. LINGKAR KELAWIT - LUBUK PELANGKI"},
    {"02911", "JL. LINGKAR KELAWIT - PASAR MEKARSA"},
    {"029", "KELAWIT - TALANG SERAWIT"},
    {"030", "TALANG SERAWIT - TELINGSARA"},
    {"032", "BUKIT BELIMBIR - SUNGAI LEMBAWA"},
    {"03211", "JL. LINGKAR LEMBAWA - KUALA SENGKILA"},
    {"03311", "JL. LINGKAR LEMBAWA - RAMPISAN"},
    {"033", "SUNGAI LEMBAWA - BUKIT SIRANDAU"},
    {"034", "BUKIT SIRANDAU - BUKIT TALUPAN"},
    {"035", "BUKIT TALUPAN - TANJUNG DURIANTA"},
};
// The first three digits do not decide the page: 02015 and 02016 belong here, though 020, 02011
// and 02012 are in ruaslintengj.
inline constexpr CorridorEntry ruashub34[] = {
    {"02015", "JL. LINGKAR KOTAMESAR - KUALA KELAWIT"},
    {"02016", "JL. LINGKAR KOTAMESAR - TELUK KEPALUNG"},
    {"03611", "JL. LINGKAR KOTAMESAR - DURIANTA"},
    {"036", "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA"},
    {"037", "SIMPANG PAYUNGRA - SUNGAI MEKARSA"},
    {"038", "SUNGAI MEKARSA - KUALA BANJIRUNA"},
    {"041", "PADANG KARANTI - SUNGAI KENDARIM"},
    {"044", "SUNGAI KENDARIM - TALANG MANTIRAI"},
    {"045", "TALANG MANTIRAI - TALANG KEMBARA"},
    {"046", "TALANG KEMBARA - TALANG MERANDI"},
    {"047", "TALANG MERANDI - SIMPANG WANARI"},
};
// After 00419 the codes go on with letters, 0041A to 0041D, so a code has to stay text and cannot
// be turned into a number.
inline constexpr CorridorEntry ruasmetro1[] = {
    {"004", "BUKIT ARUMPELA - JL. KELAMBIR"},
    {"00411", "SIMPANG SEMBULAN - JL. MALIBORA"},
    {"00412", "SIMPANG SUMBERA - JL. SURAWENDA"},
    {"00413", "SIMPANG SIBULANTA - PASAR PARUMAN"},
    {"00414", "SIMPANG MURANDA - PASAR KENDARIM"},
    {"00415", "SIMPANG SAMBIRA - BUNDARAN RIMBALAN"},
    {"00416", "SIMPANG RAMPISAN - SIMPANG SIBULANTA"},
    {"00417", "SIMPANG JATILOR - JL. PAYUNGRA"},
    {"00418", "SIMPANG KENDARIM - JL. LIMBORAN"},
    {"00419", "SIMPANG BANJIRUNA - BUNDARAN RAMPISAN"},
    {"0041A", "SIMPANG KELAMBIR - BUNDARAN BELIMBIR"},
    {"0041B", "SIMPANG SENGKILA - JL. RIMBALAN"},
    {"0041C", "SIMPANG PELANGKI - SIMPANG MURANDA"},
    {"0041D", "SIMPANG GEDANTA - BUNDARAN KELAWIT"},
    {"005", "KELAMBIR - BUNDARAN LAWANGSA"},
    {"00511", "SIMPANG MANTIRAI - BUNDARAN TIRTAMAR"},
    {"00512", "SIMPANG CEMPALA - BUNDARAN ARUMPELA"},
    {"00513", "SIMPANG NAROGAN - SIMPANG ARUMPELA"},
    {"00514", "SIMPANG WATUKAR - SIMPANG SENGKILA"},
    {"00515", "SIMPANG SURAWENDA - JL. TIRTAMAR"},
};
// Section 00516 is listed here too, first as its record is the page's first, so that every
// section's data sheet can be reached.
inline constexpr CorridorEntry ruasmetro2[] = {
    {"00516", "SIMPANG LAWANGSA - PASAR PARUMAN"},
    {"00616", "SIMPANG MANTIRAI - BUNDARAN PARUMAN"},
    {"00611", "SIMPANG KEPALUNG - JL. LEMBAWA"},
    {"00612", "SIMPANG PARUMAN - JL. PUDARAN"},
    {"00613", "SIMPANG MEKARSA - BUNDARAN PELANGKI"},
    {"00614", "SIMPANG KELAWIT - BUNDARAN RUMBARAN"},
    {"00615", "SIMPANG SIBULANTA - BUNDARAN MURANDA"},
    {"007", "BERINGSA - SIMPANG GADINGSA"},
    {"039", "LAWANGSA - SIMPANG TAMBIRA"},
    {"03911", "SIMPANG KEMBARA - SIMPANG NAROGAN"},
    {"040", "TAMBIRA - PASAR BERINGSA"},
    {"04311", "SIMPANG BINTALO - JL. PARUMAN"},
};
} // namespace listed

// Each row's `next` is the label of the row after it and its `previous` that of the row before it.
// A page put between 3 and 4 therefore needs the `next` of page 3 and the `previous` of page 4
// changed, and the later page numbers moved up. The last row has no entries of its own, so its
// size of 0 says nothing about the network; the seven lists before it hold 88 entries together.
inline constexpr CorridorListPageRow corridorPages[] = {
    {1, "ruaslintim", "ruaslintengj", "", listed::ruaslintim,
     "LINTAS TIMUR", "Lintas Timur Utara dan Lintas Timur Selatan"},
    {2, "ruaslintengj", "ruaslintengl", "ruaslintim", listed::ruaslintengj,
     "LINTAS TENGAH UTARA", "Ruas jalan nasional"},
    {3, "ruaslintengl", "ruashub12", "ruaslintengj", listed::ruaslintengl,
     "LINTAS TENGAH SELATAN", "Ruas jalan nasional"},
    {4, "ruashub12", "ruashub34", "ruaslintengl", listed::ruashub12,
     "LINTAS PENGHUBUNG I DAN II", "Lintas Penghubung I dan Lintas Penghubung II"},
    {5, "ruashub34", "ruasmetro1", "ruashub12", listed::ruashub34,
     "LINTAS PENGHUBUNG III DAN IV", "Lintas Penghubung III dan Lintas Penghubung IV"},
    {6, "ruasmetro1", "ruasmetro2", "ruashub34", listed::ruasmetro1,
     "JALAN METROPOLITAN (1)", "Bagian 1 dari 2"},
    {7, "ruasmetro2", "ruastotal", "ruasmetro1", listed::ruasmetro2,
     "JALAN METROPOLITAN (2)", "Bagian 2 dari 2"},
    {8, "ruastotal", "", "ruasmetro2", {},
     "REKAPITULASI RUAS JALAN", "Ringkasan jaringan jalan nasional"},
};


// The label of the page whose entries list the section; empty if none does.
constexpr std::string_view listPageOf(SectionCode code)
{
    // Goes through the pages in table order and stops at the first match. For 02015 it passes the
    // 7, 19, 7 and 12 entries of the first four pages, then matches the first entry of the fifth
    // and returns "ruashub34". The summary page has nothing to compare, so its label is never the
    // result. The label views a string literal and stays valid after the call.
    for (const CorridorListPageRow& page : corridorPages)
        for (const CorridorEntry& entry : page.entries)
            if (SectionCode(entry.code) == code)
                return page.label;
    // Reached for a code such as 014, which no page lists; a caller has to check for the empty
    // label before using it as a destination.
    return {};
}

} // namespace roadkiosk
