#include "tools/roadkiosk-tool/ContentCheck.h"

#include "app/Timeline.h"
#include "content/RecordRule.h"
#include "nav/NullStage.h"
#include "nav/ScreenNavigator.h"
#include "stage/JpegDecoding.h"
#include "stage/RegularFileReading.h"
#include "tools/roadkiosk-tool/ValuePattern.h"

#include <turbojpeg.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

namespace roadkiosk {

namespace {

constexpr double stageWidth = 1080;
constexpr double stageHeight = 1920;

// ---------------------------------------------------------------------------------------------
// The documented form of every value a screen shows, by element. Values are never converted by
// the kiosk, so a value in another form shows exactly as it is written.

struct FormHint {
    std::string_view found; // searched for in the value
    std::string_view says;
};

struct ValueForm {
    std::string_view pattern; // the whole value matches this
    std::string_view written; // how to write it, for the message
    std::array<FormHint, 4> hints{};
};

constexpr FormHint typedLineBreak{"\n", "a line break typed into the file (write &#13;)"};
constexpr FormHint commaForPoint{",", "a decimal comma where the point belongs"};

constexpr ValueForm linkNumber{R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)",
                               "three digits and a point (\"027.\"), or for a sub-section a number ending in "
                               "\".K\" (\"028.11.K\")"};
constexpr ValueForm oneLineText{R"([^\n]+)", "text; a line break is written &#13;", {typedLineBreak}};
constexpr ValueForm kilometres{R"(\d+,\d{3})",
                               "a number with a decimal comma and three decimals, e.g. \"14,600\"",
                               {FormHint{"\\.", "a decimal point where the comma belongs"},
                                FormHint{"^\\d+$", "no decimals"},
                                FormHint{",(\\d{0,2}|\\d{4,})$", "not three decimals"}}};
constexpr ValueForm station{R"(STA \d+\+\d{3})", "\"STA\", a space, kilometres, \"+\" and three-digit metres, "
                                                 "e.g. \"STA 14+600\""};
constexpr ValueForm sectionCoordinates{R"(S *\d{2}° *\d{2}' *\d{2}[,.]\d" *\r *E *\d{3}° *\d{2}' *\d{2}[,.]\d")",
                                       "latitude, a space, the line break &#13; and longitude, e.g. "
                                       "\"S 04&#176; 27' 45,4\" &#13;E 102&#176; 52' 35,0\"\"",
                                       {typedLineBreak,
                                        FormHint{"^[^\r]*$", "no line break (&#13;) between latitude and longitude"},
                                        FormHint{"^[^°]*$", "no degree sign (&#176;)"}}};
constexpr ValueForm roadType{R"([ABC])", "one capital letter: A, B or C"};
constexpr ValueForm oneWord{R"([A-Za-z]+)", "one word, e.g. \"Nasional\""};
constexpr ValueForm axleLoad{R"(\d+ TON)", "a number, a space and \"TON\", e.g. \"8 TON\""};
constexpr ValueForm wholeNumber{
    R"(\d+)", "digits only, e.g. \"5409\"", {FormHint{"[.,]", "a separator in a whole number"}}};
constexpr ValueForm share{R"((0|[1-9]\d*)(\.\d?[1-9])?)",
                          "a number with a decimal point, at most two decimals and no trailing zero, "
                          "e.g. \"29.45\", \"65.5\", \"100\"",
                          {commaForPoint, FormHint{"%", "a percent sign"}, FormHint{"\\.\\d{3}", "three decimals"},
                           FormHint{"\\.(\\d*0)?$", "a trailing zero"}}};
constexpr ValueForm year{R"(\d{4})", "four digits, e.g. \"2017\""};
constexpr ValueForm surveyMonth{R"([A-Z]{3} \d{4})", "an upper-case month abbreviation, a space and the year, "
                                                     "e.g. \"DES 2017\""};
constexpr ValueForm inspectionMonth{R"([A-Z]+ \d{4})", "an upper-case month, a space and the year, "
                                                       "e.g. \"JUNI 2017\""};
constexpr ValueForm bridgeNumber{R"(15\.\d{3}\.\d{3}\.\d)", "\"15\", the section's and the bridge's three-digit "
                                                            "numbers and a digit, joined by points, e.g. "
                                                            "\"15.001.001.0\""};
constexpr ValueForm upperCaseText{
    R"([^a-z\n]+)", "upper-case text", {FormHint{"[a-z]", "lower-case letters"}, typedLineBreak}};
constexpr ValueForm letterCode{R"([A-Z]{3})", "three capital letters, e.g. \"RBB\""};
constexpr ValueForm bridgeCoordinates{
    R"(S *\d{2}° *\d{2}' *\d{2}\.\d" *\r *E *\d{3}° *\d{2}' *\d{2}\.\d")",
    "latitude, two spaces, the line break &#13; and longitude, seconds with a decimal point, e.g. "
    "\"S 02&#176;14'00.2\"  &#13;E 103&#176;17'29.5\"\"",
    {typedLineBreak, FormHint{"^[^\r]*$", "no line break (&#13;) between latitude and longitude"},
     FormHint{"^[^°]*$", "no degree sign (&#176;)"}, FormHint{",", "a decimal comma in the seconds"}}};
constexpr ValueForm bridgeKilometre{
    R"(\d+\.\d)", "a number with a decimal point and one decimal, e.g. \"145.1\"", {commaForPoint}};
constexpr ValueForm bridgeMeasure{R"(\d+(\.\d+)?)",
                                  "a number, with a decimal point if it has decimals, "
                                  "e.g. \"123.8\" or \"180\"",
                                  {commaForPoint}};
constexpr ValueForm grade{R"(\d)", "one digit"};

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

const ValueForm* formOf(std::string_view element)
{
    for (const ElementForm& entry : elementForms)
        if (entry.element == element)
            return &entry.form;
    return nullptr;
}

const ValuePattern& compiled(std::string_view pattern)
{
    static std::map<std::string_view, ValuePattern> cache;
    auto found = cache.find(pattern);
    if (found == cache.end())
        found = cache.emplace(pattern, ValuePattern(pattern)).first;
    return found->second;
}

// Empty when the value is in its form; otherwise what is wrong with it, as far as a hint knows.
std::optional<std::string> formMismatch(const ValueForm& form, const std::string& value)
{
    if (compiled(form.pattern).matchesWhole(value))
        return std::nullopt;
    for (const FormHint& hint : form.hints)
        if (!hint.found.empty() && compiled(hint.found).foundIn(value))
            return std::string(hint.says);
    return std::string();
}

// ---------------------------------------------------------------------------------------------
// Texts.

std::string plural(std::size_t count, std::string_view one, std::string_view many = {})
{
    std::string text = std::to_string(count) + " ";
    if (count == 1)
        return text + std::string(one);
    return text + (many.empty() ? std::string(one) + "s" : std::string(many));
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Sequence(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

// A value as it would be written in the file, quoted, on one line.
std::string asWritten(std::string_view value)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r')
            out += "&#13;";
        else if (value[i] == '\n')
            out += "\\n";
        else if (value[i] == '\t')
            out += "\\t";
        else if (value.substr(i, 2) == "°") {
            out += "&#176;";
            ++i;
        } else
            out += value[i];
    }
    constexpr std::size_t longest = 80;
    if (out.size() > longest)
        out = out.substr(0, longest) + "...";
    return validUtf8(out) + "\"";
}

using EffectKind = CheckEffect::Kind;

// "rs1 (T4R001, T4N001), ft1 (T11R001)": the screens in order, each with its targets.
std::string screensWithTargets(const std::vector<CheckEffect>& effects)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> screens;
    for (const CheckEffect& effect : effects) {
        auto found =
            std::find_if(screens.begin(), screens.end(), [&](const auto& s) { return s.first == effect.screen; });
        if (found == screens.end())
            found = screens.emplace(screens.end(), effect.screen, std::vector<std::string>{});
        found->second.push_back(effect.target);
    }
    std::string text;
    for (const auto& [screen, targets] : screens) {
        if (!text.empty())
            text += ", ";
        text += screen + " (";
        for (std::size_t i = 0; i < targets.size(); ++i)
            text += (i ? ", " : "") + targets[i];
        text += ")";
    }
    return text;
}

std::vector<std::string> screensOf(const std::vector<CheckEffect>& effects)
{
    std::vector<std::string> screens;
    for (const CheckEffect& effect : effects)
        if (std::find(screens.begin(), screens.end(), effect.screen) == screens.end())
            screens.push_back(effect.screen);
    return screens;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string_view consequence(EffectKind kind)
{
    switch (kind) {
    case EffectKind::PlacedText: return "will keep the placed text";
    case EffectKind::OtherRecord: return "will show another record's value";
    case EffectKind::SameText: return "will show another record's value that happens to read the same";
    case EffectKind::NoValue: return "will find no value";
    case EffectKind::Shown: return "will show it as written";
    case EffectKind::EmptySlot: return "will show an empty slot";
    case EffectKind::OffStage: return "will show it reaching past the stage";
    }
    return {};
}

// "A (f1), B (f2) will show another record's value; C (f3) will find no value"
std::string describeEffects(const std::vector<CheckEffect>& effects)
{
    std::string text;
    for (EffectKind kind : {EffectKind::OtherRecord, EffectKind::SameText, EffectKind::NoValue, EffectKind::PlacedText,
                            EffectKind::Shown, EffectKind::EmptySlot, EffectKind::OffStage}) {
        std::vector<CheckEffect> ofKind;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(ofKind),
                     [kind](const CheckEffect& e) { return e.kind == kind; });
        if (ofKind.empty())
            continue;
        if (!text.empty())
            text += "; ";
        const bool pictures = kind == EffectKind::EmptySlot || kind == EffectKind::OffStage;
        text +=
            (pictures ? joined(screensOf(ofKind)) : screensWithTargets(ofKind)) + " " + std::string(consequence(kind));
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Files.

struct ContentFile {
    std::optional<std::string> bytes;
    std::string trouble; // when there are no bytes: "is missing", ...
};

// The path with the case of the names that lie in the folder, when only the case differs.
std::optional<std::string> sameNameOtherCase(const std::filesystem::path& folder, const std::string& relative)
{
    std::filesystem::path found = folder;
    std::filesystem::path shown;
    bool differs = false;
    for (const std::filesystem::path& part : std::filesystem::path(relative)) {
        std::error_code error;
        if (std::filesystem::symlink_status(found / part, error).type() != std::filesystem::file_type::not_found) {
            found /= part;
            shown /= part;
            continue;
        }
        std::optional<std::filesystem::path> match;
        for (std::filesystem::directory_iterator entry(found, error), end; !error && entry != end;
             entry.increment(error))
            if (entry->path().filename() != part &&
                sameIgnoringCase(entry->path().filename().string(), part.string())) {
                match = entry->path().filename();
                break;
            }
        if (!match)
            return std::nullopt;
        found /= *match;
        shown /= *match;
        differs = true;
    }
    if (!differs)
        return std::nullopt;
    return shown.generic_string();
}

// Why a file the kiosk cannot open stays closed, in the system's words ("permission denied").
std::string whyUnreadable(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    std::string reason = std::generic_category().message(errno);
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

ContentFile readContentFile(const std::filesystem::path& folder, const std::string& relative)
{
    const std::filesystem::path path = folder / relative;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::error_code linkError;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, linkError))) {
            const std::filesystem::path target = std::filesystem::read_symlink(path, linkError);
            return {std::nullopt, "is a link to a missing file" +
                                      (linkError ? std::string() : " (" + validUtf8(target.string()) + ")")};
        }
        const auto other = sameNameOtherCase(folder, relative);
        return {std::nullopt,
                other ? "is missing (there is " + validUtf8(*other) + ": names must match in case)" : "is missing"};
    }
    if (error || status.type() == std::filesystem::file_type::none)
        return {std::nullopt, "cannot be read (" + (error ? error.message() : std::string("unknown trouble")) +
                                  "): the kiosk will not see it either"};
    if (status.type() == std::filesystem::file_type::directory)
        return {std::nullopt, "is a folder, not a file"};
    if (status.type() != std::filesystem::file_type::regular)
        return {std::nullopt, "is not a regular file"};
    if (std::filesystem::file_size(path, error) > readLimit && !error)
        return {std::nullopt, "is larger than the kiosk reads (" + std::to_string(readLimit / (1024 * 1024)) + " MB)"};
    std::optional<std::string> bytes = readRegularFile(path.string());
    if (!bytes) {
        const std::string reason = whyUnreadable(path);
        return {std::nullopt, reason.empty() ? "cannot be read" : "cannot be read (" + reason + ")"};
    }
    return {std::move(bytes), {}};
}

// ---------------------------------------------------------------------------------------------
// Data files.

struct Use {
    std::string screen;
    FieldBinding binding;
};

struct RecordElement {
    std::size_t values = 0;      // text values the record rule takes from this record
    std::size_t occurrences = 0; // elements of the name in the record
    bool nested = false;         // an element inside splits its text
    std::optional<std::string> first;
    std::size_t line = 0;  // of the first element of the name; 0: none
    std::string otherCase; // an element whose name differs only in case
};

// One record as the record rule sees it: its line, and each bound element of its tag in it.
struct Record {
    std::size_t line = 0;
    std::vector<RecordElement> elements; // in the order of the tag's bound elements
};

// What the check needs of a data file, gathered in the one pass that parses it.
struct FileOutline {
    struct Named {
        std::string name; // as written, with its prefix
        std::size_t line = 0;
        std::string nameSpace;
    };
    std::map<std::string, std::vector<Record>> records; // by tag
    std::map<std::string, std::vector<Named>> inNamespace; // records of a tag in a default namespace
    std::vector<Named> others;                              // the root's other child elements
};

class OutlineReader final : public XmlEvents {
public:
    OutlineReader(const std::map<std::string, std::vector<std::string>>& elements, FileOutline& outline)
        : elements_(elements), outline_(outline)
    {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override
    {
        if (depth == 2) {
            record_ = nullptr;
            const std::string local(name.local);
            const auto tag = elements_.find(local);
            if (tag != elements_.end() && name.nameSpace.empty()) {
                names_ = &tag->second;
                std::vector<Record>& records = outline_.records[local];
                records.push_back({reading.elementPosition().line, std::vector<RecordElement>(names_->size())});
                record_ = &records.back();
            } else if (tag != elements_.end() && name.prefix.empty()) {
                outline_.inNamespace[local].push_back(
                    {local, reading.elementPosition().line, std::string(name.nameSpace)});
            } else {
                outline_.others.push_back({name.written(), reading.elementPosition().line, {}});
            }
            return false;
        }
        if (depth == 4 && taking_) {
            taking_->nested = true;
            return false;
        }
        if (depth != 3 || !record_)
            return false;
        const std::string written = name.written();
        const bool plain = name.nameSpace.empty();
        taking_ = nullptr;
        for (std::size_t i = 0; i < names_->size(); ++i) {
            const std::string& wanted = (*names_)[i];
            RecordElement& element = record_->elements[i];
            if (wanted != written) {
                if (sameIgnoringCase(wanted, written))
                    element.otherCase = written;
                continue;
            }
            if (!plain)
                continue;
            if (element.occurrences++ == 0)
                element.line = reading.elementPosition().line;
            taking_ = &element;
        }
        return taking_ != nullptr;
    }

    void endElement(std::size_t depth) override
    {
        if (depth == 3)
            taking_ = nullptr;
        else if (depth == 2)
            record_ = nullptr;
    }

    void textNode(std::string_view text) override
    {
        if (!taking_)
            return;
        if (taking_->values++ == 0)
            taking_->first = std::string(text);
    }

private:
    const std::map<std::string, std::vector<std::string>>& elements_;
    FileOutline& outline_;
    const std::vector<std::string>* names_ = nullptr;
    Record* record_ = nullptr;
    RecordElement* taking_ = nullptr;
};

// The kiosk's own record rule and the outline, fed by one parse.
class BothReaders final : public XmlEvents {
public:
    BothReaders(XmlEvents& first, XmlEvents& second) : first_(first), second_(second) {}
    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override
    {
        const bool a = first_.startElement(name, depth, reading);
        const bool b = second_.startElement(name, depth, reading);
        return a || b;
    }
    void endElement(std::size_t depth) override
    {
        first_.endElement(depth);
        second_.endElement(depth);
    }
    // Each ignores a text it did not ask for.
    void textNode(std::string_view text) override
    {
        first_.textNode(text);
        second_.textNode(text);
    }

private:
    XmlEvents& first_;
    XmlEvents& second_;
};

class DataFileCheck {
public:
    DataFileCheck(const std::filesystem::path& folder, std::string file, std::vector<Use> uses)
        : folder_(folder),
          file_(std::move(file)),
          uses_(std::move(uses))
    {}

    std::vector<CheckFinding> run();

private:
    // Effects by reference: callers build the message from the same list in the same call.
    CheckFinding& add(Severity severity, std::size_t line, std::string message,
                      const std::vector<CheckEffect>& effects = {})
    {
        CheckFinding finding;
        finding.severity = severity;
        finding.file = file_;
        finding.line = line;
        finding.message = std::move(message);
        finding.effects = effects;
        findings_.push_back(std::move(finding));
        return findings_.back();
    }
    void fileFails(const std::string& trouble, std::size_t line = 0, std::size_t column = 0);
    void checkRecords(const FileOutline& outline);
    void checkElement(const std::string& tag, const std::vector<Record>& records, std::size_t slot,
                      const std::string& element, const std::vector<const Use*>& uses);

    const std::filesystem::path& folder_;
    std::string file_;
    std::vector<Use> uses_;
    std::string text_;
    std::vector<std::optional<std::string>> shown_; // the kiosk's value for each use
    std::vector<std::string> tags_;
    std::map<std::string, std::vector<std::string>> elements_; // bound elements by tag
    std::vector<CheckFinding> findings_;
};

void DataFileCheck::fileFails(const std::string& trouble, std::size_t line, std::size_t column)
{
    std::vector<CheckEffect> effects;
    for (const Use& use : uses_)
        effects.push_back({EffectKind::PlacedText, use.screen, use.binding.fieldId});
    const std::vector<std::string> screens = screensOf(effects);
    CheckFinding& finding =
        add(Severity::Error, line,
            trouble + "; " + plural(screens.size(), "screen") + " will keep their placed texts: " + joined(screens),
            effects);
    finding.column = column;
}

std::vector<CheckFinding> DataFileCheck::run()
{
    ContentFile content = readContentFile(folder_, file_);
    if (!content.bytes) {
        fileFails(content.trouble);
        return std::move(findings_);
    }
    text_ = std::move(*content.bytes);

    if (trimXmlSpace(text_).empty()) {
        fileFails("is empty");
        return std::move(findings_);
    }
    // Bindings by record tag, then by element, in the order the screens first use them.
    std::vector<RecordQuery> queries;
    for (const Use& use : uses_) {
        const FieldBinding& b = use.binding;
        if (std::find(tags_.begin(), tags_.end(), b.recordTag) == tags_.end())
            tags_.push_back(b.recordTag);
        std::vector<std::string>& names = elements_[b.recordTag];
        if (std::find(names.begin(), names.end(), b.element) == names.end())
            names.push_back(b.element);
        queries.push_back({b.recordTag, b.element, b.recordIndex});
    }
    // One parse: the kiosk's own record rule decides what is shown, the outline tells why.
    RecordRuleReader kiosk(queries);
    FileOutline outline;
    OutlineReader outlineReader(elements_, outline);
    BothReaders both(kiosk, outlineReader);
    const XmlParseResult parse = parseXml(text_, both);
    if (!parse.parsed()) {
        fileFails((parse.status == XmlParseStatus::TooLarge ? "cannot be read: " : "is not well-formed XML: ") +
                      validUtf8(parse.description),
                  parse.at.line, parse.at.column);
        return std::move(findings_);
    }
    shown_ = std::move(kiosk.values());
    checkRecords(outline);
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    return std::move(findings_);
}

void DataFileCheck::checkRecords(const FileOutline& outline)
{
    std::map<std::pair<std::string, std::string>, std::vector<const Use*>> usesOf;
    for (const Use& use : uses_)
        usesOf[{use.binding.recordTag, use.binding.element}].push_back(&use);

    for (const FileOutline::Named& other : outline.others) {
        const auto like = std::find_if(tags_.begin(), tags_.end(),
                                       [&](const std::string& t) { return sameIgnoringCase(t, other.name); });
        add(Severity::Warning, other.line,
            "element <" + validUtf8(other.name) + "> among the records is not " +
                (like != tags_.end() ? "a <" + *like + "> record (names are case-sensitive)" : "a record") +
                "; the screens skip it and count the records after it one place earlier");
    }

    static const std::vector<Record> none;
    for (const std::string& tag : tags_) {
        const auto foundRecords = outline.records.find(tag);
        const std::vector<Record>& records = foundRecords == outline.records.end() ? none : foundRecords->second;
        const auto foundInNamespace = outline.inNamespace.find(tag);
        if (foundInNamespace != outline.inNamespace.end()) {
            const std::vector<FileOutline::Named>& inNamespace = foundInNamespace->second;
            // With every record skipped, every field finds nothing: say so here, once.
            std::vector<CheckEffect> effects;
            if (records.empty())
                for (const Use& use : uses_)
                    if (use.binding.recordTag == tag)
                        effects.push_back({EffectKind::NoValue, use.screen, use.binding.fieldId});
            add(Severity::Error, inNamespace.front().line,
                plural(inNamespace.size(), "<" + tag + "> record") + (inNamespace.size() == 1 ? " lies" : " lie") +
                    " in a default namespace (xmlns=\"" + validUtf8(inNamespace.front().nameSpace) +
                    "\"), which the screens skip: remove the xmlns declaration" +
                    (effects.empty() ? ""
                                     : "; " + plural(screensOf(effects).size(), "screen") +
                                           " will find no value: " + joined(screensOf(effects))),
                effects);
            if (records.empty())
                continue;
        }

        const std::vector<std::string>& names = elements_[tag];
        for (std::size_t slot = 0; slot < names.size(); ++slot)
            checkElement(tag, records, slot, names[slot], usesOf[{tag, names[slot]}]);

        // Record indexes beyond the records: every field of those screens finds nothing.
        std::map<std::size_t, std::vector<CheckEffect>> beyond;
        std::size_t highest = 0;
        for (const Use& use : uses_)
            if (use.binding.recordTag == tag) {
                highest = std::max(highest, use.binding.recordIndex);
                if (use.binding.recordIndex >= records.size())
                    beyond[use.binding.recordIndex].push_back({EffectKind::NoValue, use.screen, use.binding.fieldId});
            }
        for (auto& [index, effects] : beyond) {
            const std::string has = records.empty() ? "the file has no <" + tag + "> records"
                                                    : "the file has " + plural(records.size(), "<" + tag + "> record");
            CheckFinding& finding = add(Severity::Error, 0,
                                        "record index " + std::to_string(index) + " finds no value: " + has + "; " +
                                            describeEffects(effects),
                                        effects);
            finding.recordIndex = index;
        }
        if (records.size() > highest + 1) {
            const std::size_t unshown = records.size() - highest - 1;
            CheckFinding& finding =
                add(Severity::Info, records[highest + 1].line,
                    plural(unshown, "<" + tag + "> record") + " from record index " + std::to_string(highest + 1) +
                        " on " + (unshown == 1 ? "is" : "are") + " read but shown on no screen (the screens show " +
                        "record index 0 to " + std::to_string(highest) + ")");
            finding.recordIndex = highest + 1;
        }
    }
}

void DataFileCheck::checkElement(const std::string& tag, const std::vector<Record>& records, std::size_t slot,
                                 const std::string& element, const std::vector<const Use*>& uses)
{
    std::vector<RecordElement> inRecord;
    std::size_t occurrences = 0;
    std::string otherCase;
    for (const Record& record : records) {
        inRecord.push_back(record.elements[slot]);
        occurrences += inRecord.back().occurrences;
        if (otherCase.empty())
            otherCase = inRecord.back().otherCase;
    }

    if (!records.empty() && occurrences == 0) {
        std::vector<CheckEffect> effects;
        for (const Use* use : uses)
            effects.push_back({EffectKind::NoValue, use->screen, use->binding.fieldId});
        CheckFinding& finding =
            add(Severity::Error, 0,
                "no <" + tag + "> record has element " + element +
                    (otherCase.empty() ? "" : " (there is <" + validUtf8(otherCase) + ">: names are case-sensitive)") +
                    "; " + describeEffects(effects),
                effects);
        finding.element = element;
        return;
    }

    // Per binding: the value the record rule gives against the value of the record at that
    // position counted by records. Each wrong one is laid to every irregular record before it.
    std::vector<std::size_t> valuesBefore(records.size() + 1, 0);
    for (std::size_t r = 0; r < records.size(); ++r)
        valuesBefore[r + 1] = valuesBefore[r] + inRecord[r].values;
    std::map<std::size_t, std::vector<CheckEffect>> causedBy;
    for (const Use* use : uses) {
        const std::size_t index = use->binding.recordIndex;
        if (index >= records.size())
            continue; // a record index beyond the records: reported with the file's record count
        const std::optional<std::string>& shown = shown_[static_cast<std::size_t>(use - uses_.data())];
        const std::optional<std::string>& own = inRecord[index].first;
        const bool fromOwnRecord = valuesBefore[index] == index && inRecord[index].values > 0;
        if (own && shown == own && fromOwnRecord)
            continue;
        const EffectKind kind = own && shown == own ? EffectKind::SameText
                                : shown             ? EffectKind::OtherRecord
                                                    : EffectKind::NoValue;
        for (std::size_t r = 0; r <= index; ++r)
            if (inRecord[r].values != 1)
                causedBy[r].push_back({kind, use->screen, use->binding.fieldId});
    }

    // A record after the last one shown cannot move a shown value.
    std::size_t highest = 0;
    for (const Use* use : uses)
        highest = std::max(highest, use->binding.recordIndex);
    for (std::size_t r = 0; r < records.size() && r <= highest; ++r) {
        const RecordElement& here = inRecord[r];
        if (here.values == 1)
            continue;
        std::string what;
        if (here.occurrences == 0)
            what =
                "element " + element + " is missing" +
                (here.otherCase.empty() ? ""
                                        : " (there is <" + validUtf8(here.otherCase) + ">: names are case-sensitive)");
        else if (here.values == 0)
            what = "element " + element + " is empty";
        else if (here.occurrences > 1)
            what = "element " + element + " appears " + std::to_string(here.occurrences) + " times";
        else
            what = "the text of element " + element + " is split into " + std::to_string(here.values) + " values by " +
                   (here.nested ? "an element inside it" : "a comment or CDATA section");

        std::vector<CheckEffect> effects = std::move(causedBy[r]);
        Severity severity = Severity::Error;
        std::string consequences;
        if (!effects.empty()) {
            // Shifted values that happen to read the same do no visible harm yet.
            if (std::all_of(effects.begin(), effects.end(),
                            [](const CheckEffect& e) { return e.kind == EffectKind::SameText; }))
                severity = Severity::Warning;
            consequences = describeEffects(effects);
        } else if (here.values > 1 &&
                   std::any_of(uses.begin(), uses.end(), [&](const Use* u) { return u->binding.recordIndex == r; })) {
            severity = Severity::Warning;
            for (const Use* use : uses)
                if (use->binding.recordIndex == r)
                    effects.push_back({EffectKind::Shown, use->screen, use->binding.fieldId});
            consequences = screensWithTargets(effects) + " will show only its first part";
        } else {
            severity = Severity::Info;
            consequences = "no screen shows a value that this shifts";
        }
        CheckFinding& finding = add(severity, here.line ? here.line : records[r].line,
                                    "record index " + std::to_string(r) + ": " + what + "; " + consequences, effects);
        finding.recordIndex = r;
        finding.element = element;
    }

    // Forms, of the values the screens mean to show.
    const ValueForm* form = formOf(element);
    if (!form)
        return;
    std::set<std::size_t> indexes;
    for (const Use* use : uses)
        indexes.insert(use->binding.recordIndex);
    for (std::size_t index : indexes) {
        if (index >= records.size() || !inRecord[index].first)
            continue;
        const std::string& value = *inRecord[index].first;
        const std::optional<std::string> wrong = formMismatch(*form, value);
        if (!wrong)
            continue;
        std::vector<CheckEffect> effects;
        for (const Use* use : uses)
            if (use->binding.recordIndex == index)
                effects.push_back({EffectKind::Shown, use->screen, use->binding.fieldId});
        CheckFinding& finding = add(Severity::Warning, inRecord[index].line,
                                    "record index " + std::to_string(index) + ": " + element + " " + asWritten(value) +
                                        " is not in its form" + (wrong->empty() ? "" : " (" + *wrong + ")") +
                                        ": write it as " + std::string(form->written) + "; " + describeEffects(effects),
                                    effects);
        finding.recordIndex = index;
        finding.element = element;
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures.

struct PictureVerdict {
    std::string trouble; // empty: decodes
    int width = 0;       // as shown, turned upright by its EXIF orientation
    int height = 0;
    bool turned = false; // the EXIF orientation swaps width and height
};

std::string_view otherPictureKind(std::string_view bytes)
{
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n")
        return "a PNG";
    if (bytes.substr(0, 4) == "GIF8")
        return "a GIF";
    if (bytes.substr(0, 2) == "BM")
        return "a BMP";
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        return "a WebP";
    return {};
}

PictureVerdict inspectPicture(const std::filesystem::path& folder, const std::string& relative)
{
    const ContentFile content = readContentFile(folder, relative);
    if (!content.bytes)
        return {content.trouble};
    const std::string& bytes = *content.bytes;
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        const std::string_view kind = otherPictureKind(bytes);
        return {kind.empty() ? "is not a JPEG" : "is " + std::string(kind) + " picture, not a JPEG"};
    }
    PictureVerdict verdict;
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return {"cannot be checked: no JPEG decoder"};
    int subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()), &verdict.width, &verdict.height, &subsampling,
                            &colourspace) != 0)
        verdict.trouble = "is not a decodable JPEG (" + validUtf8(tjGetErrorStr2(decoder)) + ")";
    else if (verdict.width <= 0 || verdict.height <= 0)
        verdict.trouble = "is not a decodable JPEG (it gives no picture size)";
    tjDestroy(decoder);
    if (!verdict.trouble.empty())
        return verdict;
    if (static_cast<long long>(verdict.width) * verdict.height > pictureLimitPixels) {
        verdict.trouble = "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) +
                          " pixels, more than the kiosk decodes (" + std::to_string(pictureLimitPixels) +
                          " pixels, e.g. 4096 x 4096)";
        return verdict;
    }
    // The kiosk's own decoder, so that what it shows (CMYK, YCCK, any orientation) passes here too.
    const QImage shown = decodeJpeg(bytes);
    if (shown.isNull()) {
        verdict.trouble = "cannot be decoded: it is truncated or damaged";
        return verdict;
    }
    verdict.turned = shown.width() != verdict.width;
    verdict.width = shown.width();
    verdict.height = shown.height();
    return verdict;
}

// The drawn size of a picture side, as the stage rounds it.
long drawn(int pixels, double scale) { return std::lround(pixels * scale); }

// The largest picture side that stays within `room` at `scale`.
int largestFitting(double room, double scale)
{
    int pixels = static_cast<int>(std::max(0.0, std::floor(room / scale)) + 1);
    while (pixels > 0 && static_cast<double>(drawn(pixels, scale)) > room)
        --pixels;
    return pixels;
}

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::vector<CheckFinding> checkPicture(const std::filesystem::path& folder, const std::string& path,
                                       const std::vector<const ScreenPicture*>& placedSlots)
{
    std::vector<CheckFinding> findings;
    const PictureVerdict verdict = inspectPicture(folder, path);
    if (!verdict.trouble.empty()) {
        CheckFinding finding;
        finding.file = path;
        for (const ScreenPicture* slot : placedSlots)
            finding.effects.push_back({EffectKind::EmptySlot, slot->screen, path});
        finding.message = verdict.trouble + "; " + describeEffects(finding.effects);
        findings.push_back(std::move(finding));
        return findings;
    }
    for (const ScreenPicture* picture : placedSlots) {
        const PictureSlot& slot = picture->slot;
        const double right = slot.x + static_cast<double>(drawn(verdict.width, slot.scale));
        const double bottom = slot.y + static_cast<double>(drawn(verdict.height, slot.scale));
        if (right <= stageWidth && bottom <= stageHeight)
            continue;
        CheckFinding finding;
        finding.severity = Severity::Warning;
        finding.file = path;
        finding.effects.push_back({EffectKind::OffStage, picture->screen, path});
        std::string past;
        if (right > stageWidth)
            past = number(right - stageWidth) + " past the right edge";
        if (bottom > stageHeight)
            past += (past.empty() ? "" : " and ") + number(bottom - stageHeight) + " past the bottom";
        finding.message = "is " + std::to_string(verdict.width) + " x " + std::to_string(verdict.height) +
                          " pixels" + (verdict.turned ? " as its EXIF orientation turns it" : "") + ": at scale " + number(slot.scale) + " from x " + number(slot.x) + ", y " +
                          number(slot.y) + " it reaches " + past + " of the 1080 x 1920 stage; at most " +
                          std::to_string(largestFitting(stageWidth - slot.x, slot.scale)) + " x " +
                          std::to_string(largestFitting(stageHeight - slot.y, slot.scale)) + " pixels fit this slot; " +
                          describeEffects(finding.effects);
        findings.push_back(std::move(finding));
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// The port the setups run on: nothing is ever read or decoded, so every load a setup starts is
// still in progress afterwards and can be read back from the navigator.

using SilentStage = NullStage;

std::string screenName(const Position& position, std::size_t index)
{
    if (!position.label.empty())
        return position.label;
    return position.scene + " position " + std::to_string(index + 1);
}

// ---------------------------------------------------------------------------------------------
// JSON.

std::string json(std::string_view text)
{
    const std::string valid = validUtf8(text);
    std::string out = "\"";
    for (const char c : valid) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char digits[] = "0123456789abcdef";
                out += "\\u00";
                out += digits[(c >> 4) & 0xF];
                out += digits[c & 0xF];
            } else
                out += c;
        }
    }
    return out + "\"";
}

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
    }
    return {};
}

std::string_view effectName(EffectKind kind)
{
    switch (kind) {
    case EffectKind::PlacedText: return "placed-text";
    case EffectKind::OtherRecord: return "other-record";
    case EffectKind::SameText: return "same-text";
    case EffectKind::NoValue: return "no-value";
    case EffectKind::Shown: return "shown";
    case EffectKind::EmptySlot: return "empty-slot";
    case EffectKind::OffStage: return "off-stage";
    }
    return {};
}

std::string summaryText(const CheckReport& report)
{
    return plural(report.count(Severity::Error), "error") + ", " + plural(report.count(Severity::Warning), "warning") +
           ", " + plural(report.count(Severity::Info), "info", "info");
}

} // namespace

ScreenReading discoverScreenReading(const ScreenCatalogue& catalogue)
{
    ScreenReading reading;
    SilentStage stage;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup)
            continue;
        ++reading.screens;
        // A navigator per screen, so each reads back only its own setup's loads and pictures.
        ScreenNavigator navigator(catalogue, stage);
        position.setup(navigator);
        const std::string name = screenName(position, index);
        for (XmlFileLoad& load : navigator.loadsReading())
            reading.loads.push_back({name, std::move(load)});
        for (const PictureSlot& slot : navigator.pictures())
            reading.pictures.push_back({name, slot});
    }
    return reading;
}

std::size_t CheckReport::count(Severity severity) const
{
    return static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [severity](const CheckFinding& f) { return f.severity == severity; }));
}

int CheckReport::exitStatus() const
{
    if (!folderReadable)
        return 2;
    return count(Severity::Error) + count(Severity::Warning) > 0 ? 1 : 0;
}

CheckReport checkContent(const std::filesystem::path& folder, const ScreenCatalogue& catalogue)
{
    CheckReport report;
    report.folder = folder.string();
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error) {
        report.folderReadable = false;
        CheckFinding finding;
        finding.file = report.folder;
        finding.message = "cannot read the content folder (" + error.message() + ")";
        report.findings.push_back(std::move(finding));
        return report;
    }

    const ScreenReading reading = discoverScreenReading(catalogue);
    report.screens = reading.screens;

    std::vector<std::pair<std::string, std::vector<Use>>> files;
    for (const ScreenLoad& screenLoad : reading.loads) {
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const auto& f) { return f.first == screenLoad.load.filePath; });
        if (file == files.end())
            file = files.emplace(files.end(), screenLoad.load.filePath, std::vector<Use>{});
        for (const FieldBinding& binding : screenLoad.load.bindings)
            file->second.push_back({screenLoad.screen, binding});
    }
    report.dataFiles = files.size();
    for (auto& [file, uses] : files) {
        std::vector<CheckFinding> found = DataFileCheck(folder, file, std::move(uses)).run();
        std::move(found.begin(), found.end(), std::back_inserter(report.findings));
    }

    std::vector<std::pair<std::string, std::vector<const ScreenPicture*>>> pictures;
    for (const ScreenPicture& picture : reading.pictures) {
        auto path =
            std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.first == picture.slot.path; });
        if (path == pictures.end())
            path = pictures.emplace(pictures.end(), picture.slot.path, std::vector<const ScreenPicture*>{});
        path->second.push_back(&picture);
    }
    report.pictures = pictures.size();
    for (const auto& [path, placedSlots] : pictures) {
        std::vector<CheckFinding> found = checkPicture(folder, path, placedSlots);
        std::move(found.begin(), found.end(), std::back_inserter(report.findings));
    }

    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.severity < b.severity; });
    return report;
}

// Control characters written as escapes, so a value never steers the terminal it is shown on:
// ESC as \x1b, and the C1 controls of UTF-8 as \u009b.
static std::string forTerminal(std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    const std::string valid = validUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
            const auto control = static_cast<unsigned char>(valid[++i]);
            out += "\\u00";
            out += digits[control >> 4];
            out += digits[control & 0xF];
        } else
            out += valid[i];
    }
    return out;
}

void printCheckText(const CheckReport& report, std::ostream& out)
{
    for (const CheckFinding& finding : report.findings) {
        std::string where = finding.file;
        if (finding.line > 0) {
            where += ":" + std::to_string(finding.line);
            if (finding.column > 0)
                where += ":" + std::to_string(finding.column);
        }
        std::string severity(severityName(finding.severity));
        severity.resize(8, ' ');
        out << severity << forTerminal(where) << ": " << forTerminal(finding.message) << "\n";
    }
    if (!report.folderReadable) {
        out << "summary: the content folder " << forTerminal(report.folder) << " cannot be read\n";
        return;
    }
    out << "summary: " << summaryText(report) << " in " << forTerminal(report.folder) << " ("
        << plural(report.dataFiles, "data file") << " and " << plural(report.pictures, "picture") << " read by "
        << plural(report.screens, "screen") << ")\n";
}

void printCheckJson(const CheckReport& report, std::ostream& out)
{
    const auto optionalNumber = [](std::size_t value) { return value ? std::to_string(value) : std::string("null"); };
    out << "{\"folder\":" << json(report.folder) << ",\"readable\":" << (report.folderReadable ? "true" : "false")
        << ",\"exitStatus\":" << report.exitStatus() << ",\"summary\":{\"errors\":" << report.count(Severity::Error)
        << ",\"warnings\":" << report.count(Severity::Warning) << ",\"info\":" << report.count(Severity::Info)
        << ",\"dataFiles\":" << report.dataFiles << ",\"pictures\":" << report.pictures
        << ",\"screens\":" << report.screens << "},\"findings\":[";
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const CheckFinding& f = report.findings[i];
        out << (i ? "," : "") << "\n{\"severity\":" << json(severityName(f.severity)) << ",\"file\":" << json(f.file)
            << ",\"line\":" << optionalNumber(f.line) << ",\"column\":" << optionalNumber(f.column)
            << ",\"recordIndex\":" << (f.recordIndex ? std::to_string(*f.recordIndex) : std::string("null"))
            << ",\"element\":" << (f.element.empty() ? std::string("null") : json(f.element))
            << ",\"message\":" << json(f.message) << ",\"effects\":[";
        for (std::size_t e = 0; e < f.effects.size(); ++e)
            out << (e ? "," : "") << "{\"kind\":" << json(effectName(f.effects[e].kind))
                << ",\"screen\":" << json(f.effects[e].screen) << ",\"target\":" << json(f.effects[e].target) << "}";
        out << "]}";
    }
    out << "\n]}\n";
}

int runContentCheck(const std::filesystem::path& folder, bool asJson, std::ostream& out)
{
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE_ADDRESS);
    const CheckReport report = checkContent(folder, catalogue);
    if (asJson)
        printCheckJson(report, out);
    else
        printCheckText(report, out);
    return report.exitStatus();
}

} // namespace roadkiosk
