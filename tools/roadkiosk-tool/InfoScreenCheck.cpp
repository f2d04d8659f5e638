#include "tools/roadkiosk-tool/InfoScreenCheck.h"

#include "content/XmlReading.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFile.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

// The screens whose texts stand for the data, by their components.
constexpr std::string_view summaryComponent = "RoadConditionSummary";
constexpr std::string_view mapComponent = "OverviewMap";

constexpr std::string_view madeForOtherData = ": the screen's texts were made for other data, or the data is shifted";

// What a corridor file holds for these screens: the texts of its sections' lengths and names,
// each text node one value, as the record rule counts them.
struct Sections {
    std::vector<std::string> lengths;
    std::vector<std::string> names;
};

class SectionsReader final : public XmlEvents {
public:
    explicit SectionsReader(Sections& sections) : sections_(sections) {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading&) override
    {
        if (depth == 2)
            inRecord_ = name.local == "inforuas" && name.nameSpace.empty();
        if (depth != 3)
            return false;
        taking_ = nullptr;
        if (inRecord_ && name.nameSpace.empty()) {
            if (name.local == "panjang")
                taking_ = &sections_.lengths;
            else if (name.local == "namaruas")
                taking_ = &sections_.names;
        }
        return taking_ != nullptr;
    }

    void endElement(std::size_t depth) override
    {
        if (depth == 3)
            taking_ = nullptr;
        else if (depth == 2)
            inRecord_ = false;
    }

    void textNode(std::string_view text) override
    {
        if (taking_)
            taking_->emplace_back(text);
    }

private:
    Sections& sections_;
    bool inRecord_ = false;
    std::vector<std::string>* taking_ = nullptr;
};

struct FileSections {
    std::optional<Sections> sections; // none: the kiosk cannot read or parse the file
    std::string trouble;
};

FileSections readSections(const std::filesystem::path& folder, const std::string& file)
{
    ContentFile content = readContentFile(folder, file);
    if (!content.bytes)
        return {std::nullopt, content.trouble};
    Sections sections;
    SectionsReader reader(sections);
    const XmlParseResult parse = parseXml(*content.bytes, reader);
    if (!parse.parsed())
        return {std::nullopt, (parse.status == XmlParseStatus::TooLarge ? "cannot be read: " : "is not well-formed XML: ") +
                                  validUtf8(parse.description)};
    return {std::move(sections), {}};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A section's length in metres from its km as the corridor files write it, "14,600"; a decimal
// point is read as the comma it stands for. None when the text is no length.
// Lengths and their sums stop here, a million million km, far beyond any road and far within the
// integer, so that no length of any number of digits and no sum of any number of sections overflows.
constexpr std::int64_t farBeyondAnyRoad = 1'000'000'000'000'000;

std::int64_t capped(std::int64_t metres) { return std::min(metres, farBeyondAnyRoad); }

std::optional<std::int64_t> metresOf(std::string_view text)
{
    std::size_t at = 0;
    std::int64_t kilometres = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        kilometres = std::min(kilometres * 10 + (text[at] - '0'), farBeyondAnyRoad / 1000);
    if (at == 0)
        return std::nullopt;
    std::int64_t metres = kilometres * 1000;
    if (at == text.size())
        return metres;
    if ((text[at] != ',' && text[at] != '.') || at + 1 == text.size())
        return std::nullopt;
    std::int64_t scale = 100;
    for (std::size_t decimal = at + 1; decimal < text.size(); ++decimal) {
        if (!isDigit(text[decimal]))
            return std::nullopt;
        if (scale > 0)
            metres += scale * (text[decimal] - '0');
        else if (scale == 0 && text[decimal] >= '5')
            ++metres; // the fourth decimal rounds the metre
        scale = scale > 0 ? scale / 10 : -1;
    }
    return capped(metres);
}

// The whole km a figure states, "2.089 km" with the thousands point; none when it states none.
std::optional<std::int64_t> kilometresStated(std::string_view figure)
{
    constexpr std::string_view unit = " km";
    if (figure.size() <= unit.size() || figure.substr(figure.size() - unit.size()) != unit)
        return std::nullopt;
    figure.remove_suffix(unit.size());
    std::int64_t km = 0;
    std::size_t digits = 0;
    for (const char c : figure) {
        if (c == '.')
            continue;
        if (!isDigit(c) || ++digits > 12)
            return std::nullopt;
        km = km * 10 + (c - '0');
    }
    if (digits == 0)
        return std::nullopt;
    return km;
}

// Metres written as the screens write km: "2.089,434 km", or rounded, "2.089 km".
std::string asKilometres(std::int64_t metres, bool rounded)
{
    if (metres >= farBeyondAnyRoad)
        return "more than " + asKilometres(farBeyondAnyRoad - 1, true);
    std::string whole = std::to_string(rounded ? (metres + 500) / 1000 : metres / 1000);
    for (std::size_t at = whole.size(); at > 3; at -= 3)
        whole.insert(at - 3, 1, '.');
    if (rounded)
        return whole + " km";
    std::string decimals = std::to_string(metres % 1000);
    decimals.insert(0, 3 - decimals.size(), '0');
    whole += ',';
    whole += decimals;
    return whole + " km";
}

// "454 km" and "455 km" both say 454,104 km: a km either way of the rounded sum.
bool agrees(std::int64_t statedKm, std::int64_t metres)
{
    const std::int64_t rounded = (metres + 500) / 1000;
    return statedKm >= rounded - 1 && statedKm <= rounded + 1;
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (end > 0)
            lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

const ContentProperty* propertyOf(const ScreenContent& content, std::string_view name)
{
    const auto found = std::find_if(content.properties.begin(), content.properties.end(),
                                    [&](const ContentProperty& p) { return p.name == name; });
    return found == content.properties.end() ? nullptr : &*found;
}

std::string textOf(const ScreenContent& content, std::string_view name)
{
    const ContentProperty* property = propertyOf(content, name);
    const std::string* text = property ? std::get_if<std::string>(&property->value) : nullptr;
    return text ? *text : std::string();
}

std::vector<ContentRecord> recordsOf(const ScreenContent& content, std::string_view name)
{
    const ContentProperty* property = propertyOf(content, name);
    const auto* records = property ? std::get_if<std::vector<ContentRecord>>(&property->value) : nullptr;
    return records ? *records : std::vector<ContentRecord>();
}

std::string field(const ContentRecord& record, std::string_view key)
{
    const auto found = record.find(key);
    return found == record.end() ? std::string() : found->second;
}

// Runs of white space as one space, letters in upper case: a name as it is compared.
QString comparable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).simplified().toUpper();
}

// Whether the character that ends at `end`, or starts at `at`, is a letter or digit of any script.
bool letterOrNumberBefore(const QString& text, qsizetype end)
{
    const QChar c = text.at(end - 1);
    if (c.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(end - 2), c));
    return c.isLetterOrNumber();
}
bool letterOrNumberAt(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text.at(at + 1)));
    return c.isLetterOrNumber();
}

// Whether `name` stands in `text` as whole words, as "KELAWIT" in "TANJUNG KELAWIT - JATILOR" or
// beside an en dash, not in "KELAWITAN".
bool namesWholeWords(const QString& text, const QString& name)
{
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !letterOrNumberBefore(text, at)) && (end == text.size() || !letterOrNumberAt(text, end)))
            return true;
    }
    return false;
}

} // namespace

std::vector<CheckFinding> checkInfoScreens(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                                           const ScreenReading& reading)
{
    struct Figure {
        std::string target; // the corridor's name, or "network"
        std::string named;  // the same in a message
        std::string shown;
        std::vector<std::string> files;
    };
    struct Town {
        std::string id;
        std::string name;
    };
    std::string summaryScreen, mapScreen;
    std::vector<Figure> figures;
    std::vector<Town> towns;
    std::vector<std::string> files; // every corridor file the summary names, each once
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (position.content.component == summaryComponent && summaryScreen.empty()) {
            summaryScreen = screenName(position, index);
            for (const ContentRecord& corridor : recordsOf(position.content, "corridors")) {
                const std::string name = field(corridor, "name");
                Figure figure{name, asWritten(name), field(corridor, "length"), linesOf(field(corridor, "files"))};
                for (const std::string& file : figure.files)
                    if (std::find(files.begin(), files.end(), file) == files.end())
                        files.push_back(file);
                if (!figure.files.empty())
                    figures.push_back(std::move(figure));
            }
            if (!files.empty())
                figures.push_back({"network", "the network", textOf(position.content, "networkLength"), files});
        } else if (position.content.component == mapComponent && mapScreen.empty()) {
            mapScreen = screenName(position, index);
            for (const ContentRecord& town : recordsOf(position.content, "towns"))
                towns.push_back({field(town, "id"), field(town, "name")});
        }
    }

    std::set<std::string> readByScreens;
    for (const ScreenLoad& load : reading.loads)
        readByScreens.insert(load.load.filePath);
    std::vector<CheckFinding> findings;
    const auto warn = [&](std::string file, std::string message, const std::vector<CheckEffect>& effects = {}) {
        CheckFinding finding;
        finding.severity = Severity::Warning;
        finding.file = std::move(file);
        finding.message = std::move(message);
        finding.effects = effects;
        findings.push_back(std::move(finding));
    };

    std::map<std::string, std::optional<Sections>> sectionsOf;
    for (const std::string& file : files) {
        FileSections read = readSections(folder, file);
        // A file the screens read is reported with the data files already.
        if (!read.sections && !readByScreens.count(file))
            warn(file, read.trouble + "; the summary " + summaryScreen + " cannot be held to it");
        sectionsOf[file] = std::move(read.sections);
    }

    for (const Figure& figure : figures) {
        std::int64_t metres = 0;
        std::size_t sections = 0;
        bool summed = true;
        for (const std::string& file : figure.files) {
            const std::optional<Sections>& of = sectionsOf[file];
            if (!of) {
                summed = false;
                break;
            }
            for (const std::string& length : of->lengths) {
                // A length not in its form is reported with the data file.
                const std::optional<std::int64_t> section = metresOf(length);
                summed = summed && section;
                metres = capped(metres + section.value_or(0));
            }
            sections += of->lengths.size();
        }
        if (!summed)
            continue;
        const std::optional<std::int64_t> stated = kilometresStated(figure.shown);
        if (stated && agrees(*stated, metres))
            continue;
        warn(joined(figure.files),
             "the summary " + summaryScreen + " shows " + figure.named + " as " + asWritten(figure.shown) +
                 ", but the lengths (panjang) of the " + plural(sections, "section") + " in " +
                 (figure.files.size() == 1 ? "its file" : "its files") + " add up to " + asKilometres(metres, false) +
                 (metres < farBeyondAnyRoad ? " (" + asWritten(asKilometres(metres, true)) + ")" : std::string()) +
                 std::string(madeForOtherData),
             {{EffectKind::OtherFigure, summaryScreen, figure.target}});
    }

    // A town may be named in a file that cannot be read: then no town is held to the rest.
    if (files.empty() || std::any_of(files.begin(), files.end(), [&](const auto& f) { return !sectionsOf[f]; }))
        return findings;
    std::vector<QString> names;
    for (const std::string& file : files)
        for (const std::string& name : sectionsOf[file]->names)
            names.push_back(comparable(name));
    for (const Town& town : towns) {
        const QString name = comparable(town.name);
        if (name.isEmpty() || std::any_of(names.begin(), names.end(),
                                          [&](const QString& section) { return namesWholeWords(section, name); }))
            continue;
        warn(joined(files),
             "the overview map " + mapScreen + " shows the town " + asWritten(town.name) + " (" + town.id +
                 "), but no section's namaruas names it" + std::string(madeForOtherData),
             {{EffectKind::UnknownTown, mapScreen, town.id}});
    }
    return findings;
}

} // namespace roadkiosk
