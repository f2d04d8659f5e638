/*
 * Holds the written form expected of each XML element's value and tells whether a value keeps to
 * it. A form joins a pattern, a description for people and hints that name common mistakes. formOf
 * finds the form by element name, and formMismatch tests a value against it, going to the hints
 * only after the pattern has failed. Patterns are compiled at first use and kept.
 */
#include "tools/roadkiosk-tool/ValueForms.h"

#include "tools/roadkiosk-tool/ValuePattern.h"

#include <map>

namespace roadkiosk {

namespace {

// An XML parser hands on a typed line break as \n, while &#13; arrives as \r. Patterns can
// therefore refuse the one and let the other through.
constexpr FormHint typedLineBreak{"\n", "a line break typed into the file (write &#13;)"};
constexpr FormHint commaForPoint{",", "a decimal comma where the point belongs"};

// "027." takes the first branch. "028.11.K" takes the second: three digits, one group ".11", then
// ".K". At least one group must stand before the ending, so "028.K" fails, as does "028" without
// its point.
constexpr ValueForm linkNumber{R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)",
                               "three digits and a point (\"027.\"), or for a sub-section a number ending in "
                               "\".K\" (\"028.11.K\")"};
constexpr ValueForm oneLineText{R"([^\n]+)", "text; a line break is written &#13;", {typedLineBreak}};
// The hints part the usual slips: "14.600" has a point, "14" has no decimals, and "14,60" has a
// comma followed by too few digits.
constexpr ValueForm kilometres{R"(\d+,\d{3})",
                               "a number with a decimal comma and three decimals, e.g. \"14,600\"",
                               {FormHint{"\\.", "a decimal point where the comma belongs"},
                                FormHint{"^\\d+\\z", "no decimals"},
                                FormHint{",(\\d{0,2}|\\d{4,})\\z", "not three decimals"}}};
constexpr ValueForm station{R"(STA \d+\+\d{3})", "\"STA\", a space, kilometres, \"+\" and three-digit metres, "
                                                 "e.g. \"STA 14+600\""};
// Spaces may be absent or repeated, and the seconds take a comma or a point, but the \r is
// required. The typed line break has to be the first hint: a value with \n in place of \r also
// fits the hint for a missing break, which would say less.
constexpr ValueForm sectionCoordinates{R"(S *\d{2}° *\d{2}' *\d{2}[,.]\d" *\r *E *\d{3}° *\d{2}' *\d{2}[,.]\d")",
                                       "latitude, a space, the line break &#13; and longitude, e.g. "
                                       "\"S 04&#176; 27' 45,4\" &#13;E 102&#176; 52' 35,0\"\"",
                                       {typedLineBreak,
                                        FormHint{"^[^\r]*\\z", "no line break (&#13;) between latitude and longitude"},
                                        FormHint{"^[^°]*\\z", "no degree sign (&#176;)"}}};
constexpr ValueForm roadType{R"([ABC])", "one capital letter: A, B or C"};
constexpr ValueForm oneWord{R"([A-Za-z]+)", "one word, e.g. \"Nasional\""};
constexpr ValueForm axleLoad{R"(\d+ TON)", "a number, a space and \"TON\", e.g. \"8 TON\""};
constexpr ValueForm wholeNumber{
    R"(\d+)", "digits only, e.g. \"5409\"", {FormHint{"[.,]", "a separator in a whole number"}}};
// The last decimal must be 1 to 9, and the digit before it is optional: "65.5" and "0.05" fit,
// "65.50" does not and is told of its trailing zero. "12.340" fits two hints and gets the earlier
// one, three decimals. A leading zero as in "065" fails as well.
constexpr ValueForm share{R"((0|[1-9]\d*)(\.\d?[1-9])?)",
                          "a number with a decimal point, at most two decimals and no trailing zero, "
                          "e.g. \"29.45\", \"65.5\", \"100\"",
                          {commaForPoint, FormHint{"%", "a percent sign"}, FormHint{"\\.\\d{3}", "three decimals"},
                           FormHint{"\\.(\\d*0)?\\z", "a trailing zero"}}};
constexpr ValueForm year{R"(\d{4})", "four digits, e.g. \"2017\""};
constexpr ValueForm surveyMonth{R"([A-Z]{3} \d{4})", "an upper-case month abbreviation, a space and the year, "
                                                     "e.g. \"DES 2017\""};
// Takes a month of any length, where surveyMonth wants exactly three letters: "JUNI 2017" fits
// here only, "DES 2017" fits both.
constexpr ValueForm inspectionMonth{R"([A-Z]+ \d{4})", "an upper-case month, a space and the year, "
                                                       "e.g. \"JUNI 2017\""};
constexpr ValueForm bridgeNumber{R"(15\.\d{3}\.\d{3}\.\d)", "\"15\", the section's and the bridge's three-digit "
                                                            "numbers and a digit, joined by points, e.g. "
                                                            "\"15.001.001.0\""};
// Defined by what is barred, so digits, spaces, punctuation and the \r of &#13; all pass. With
// both a small letter and a typed line break in the value, the small letter is reported.
constexpr ValueForm upperCaseText{
    R"([^a-z\n]+)", "upper-case text", {FormHint{"[a-z]", "lower-case letters"}, typedLineBreak}};
constexpr ValueForm letterCode{R"([A-Z]{3})", "three capital letters, e.g. \"RBB\""};
// Unlike sectionCoordinates, the seconds take only a point. The comma hint comes last, so a value
// with a wrong line break or no degree sign hears of that first.
constexpr ValueForm bridgeCoordinates{
    R"(S *\d{2}° *\d{2}' *\d{2}\.\d" *\r *E *\d{3}° *\d{2}' *\d{2}\.\d")",
    "latitude, two spaces, the line break &#13; and longitude, seconds with a decimal point, e.g. "
    "\"S 02&#176;14'00.2\"  &#13;E 103&#176;17'29.5\"\"",
    {typedLineBreak, FormHint{"^[^\r]*\\z", "no line break (&#13;) between latitude and longitude"},
     FormHint{"^[^°]*\\z", "no degree sign (&#176;)"}, FormHint{",", "a decimal comma in the seconds"}}};
// Exactly one decimal: "145,1" gets the comma hint, while "145" and "145.12" fail with no hint
// that fits.
constexpr ValueForm bridgeKilometre{
    R"(\d+\.\d)", "a number with a decimal point and one decimal, e.g. \"145.1\"", {commaForPoint}};
constexpr ValueForm bridgeMeasure{R"(\d+(\.\d+)?)",
                                  "a number, with a decimal point if it has decimals, "
                                  "e.g. \"123.8\" or \"180\"",
                                  {commaForPoint}};
constexpr ValueForm grade{R"(\d)", "one digit"};

// Refers to a form instead of copying it, so elements share one. The forms have to be defined
// above the table and live as long as the program, which namespace constants do.
struct ElementForm {
    std::string_view element;
    const ValueForm& form;
};

// The one table of forms: element -> form.
constexpr ElementForm elementForms[] = {
    // Road-section files.
    {"nolink", linkNumber}, {"namaruas", oneLineText}, {"panjang", kilometres}, {"panjangsurvey", kilometres},
    {"kmawal", kilometres}, {"kmakhir", kilometres}, {"staawal", station}, {"staakhir", station},
    {"titikawal", oneLineText}, {"titikakhir", oneLineText}, {"gpsawal", sectionCoordinates},
    {"gpsakhir", sectionCoordinates}, {"tipe", roadType}, {"lintas", oneLineText}, {"kota", oneLineText},
    {"statusruas", oneWord}, {"fungsi", oneWord}, {"mst", axleLoad},
    // Survey file.
    {"kendgol1", wholeNumber}, {"kendgol2", wholeNumber}, {"kendgol3", wholeNumber}, {"kendgol4", wholeNumber},
    {"kendgol5a", wholeNumber}, {"kendgol5b", wholeNumber}, {"kendgol6a", wholeNumber}, {"kendgol6b", wholeNumber},
    {"kendgol7a", wholeNumber}, {"kendgol7b", wholeNumber}, {"kendgol7c", wholeNumber}, {"aadt", wholeNumber},
    {"tahunatc", year},
    {"rcsbaik", wholeNumber}, {"rcssedang", wholeNumber}, {"rcsrusakringan", wholeNumber},
    {"rcsrusakberat", wholeNumber}, {"rcsbaikpersen", share}, {"rcssedangpersen", share},
    {"rcsrusakringanpersen", share}, {"rcsrusakberatpersen", share}, {"rcsmantap", wholeNumber},
    {"rcstidakmantap", wholeNumber}, {"rcsmantappersen", share}, {"rcstidakmantappersen", share},
    {"tahunrcs", surveyMonth},
    {"nasraabaik", wholeNumber}, {"nasraasedang", wholeNumber}, {"nasraarusakringan", wholeNumber},
    {"nasraarusakberat", wholeNumber}, {"nasraabaikpersen", share}, {"nasraasedangpersen", share},
    {"nasraarusakringanpersen", share}, {"nasraarusakberatpersen", share}, {"nasraamantap", wholeNumber},
    {"nasraatidakmantap", wholeNumber}, {"nasraamantappersen", share}, {"nasraatidakmantappersen", share},
    {"tahunnasraa", surveyMonth},
    {"rnilebarkurang7", wholeNumber}, {"rnilebar7danlebih", wholeNumber}, {"rnilebarkurang7persen", share},
    {"rnilebar7danlebihpersen", share}, {"rnidrainase", wholeNumber}, {"rnitidakdrainase", wholeNumber},
    {"rnidrainasepersen", share}, {"rnitidakdrainasepersen", share}, {"tahunrni", year},
    // Bridge file.
    {"namaruasjbt", upperCaseText}, {"nomorjbt", bridgeNumber}, {"namajbt", upperCaseText}, {"statusjbt", oneWord},
    {"cadin", letterCode}, {"awalgps", bridgeCoordinates}, {"akhirgps", bridgeCoordinates},
    {"km", bridgeKilometre}, {"panjangjbt", bridgeMeasure}, {"lebarjbt", bridgeMeasure}, {"lebarjl", bridgeMeasure},
    {"jmlbentang", wholeNumber}, {"bangatas", letterCode}, {"tahunjbt", year}, {"kondisiba", grade},
    {"kondisilt", grade}, {"kondisibb", grade}, {"kondisidas", grade}, {"kondisijbt", grade},
    {"aadtjbt", wholeNumber}, {"tglinspeksi", inspectionMonth},
};

// The cache keeps the view, not a copy of the text, so a pattern passed here must live as long as
// the program, as the literals above do. References handed out stay valid, since a map does not
// move its entries when it grows.
const ValuePattern& compiled(std::string_view pattern)
{
    static std::map<std::string_view, ValuePattern> cache;
    auto found = cache.find(pattern);
    if (found == cache.end())
        found = cache.emplace(pattern, ValuePattern(pattern)).first;
    return found->second;
}


} // namespace

// Names are compared exactly, case included. An element missing from the table gives null, so a
// caller must test the result before using it.
const ValueForm* formOf(std::string_view element)
{
    for (const ElementForm& entry : elementForms)
        if (entry.element == element)
            return &entry.form;
    return nullptr;
}

// Three answers: nothing when the value fits, a text when a hint explains the mismatch, and an
// empty string when it does not fit and no hint applies. Test the optional itself, not the text:
// for kilometres, "14.600" gives the decimal point hint, "abc" the empty string.
std::optional<std::string> formMismatch(const ValueForm& form, const std::string& value)
{
    if (compiled(form.pattern).matchesWhole(value))
        return std::nullopt;
    // The first hint found wins, so their order in a form matters. Hints are sought anywhere in
    // the value; those that speak of its start or end carry their own ^ and \z. Hints with an
    // empty pattern are passed over.
    for (const FormHint& hint : form.hints)
        if (!hint.found.empty() && compiled(hint.found).foundIn(value))
            return std::string(hint.says);
    return std::string();
}

} // namespace roadkiosk
