#include "tools/roadkiosk-tool/InfoScreenCheck.h"

#include "content/XmlReading.h"
#include "tools/roadkiosk-tool/CheckTexts.h"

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

// What a corridor file holds for these screens, gathered as it is parsed: the sum of its
// sections' lengths and which towns their names name, each text node one value, as the record
// rule counts them.
class SectionsReader final : public XmlEvents {
public:
    explicit SectionsReader(std::vector<QString> towns) : named(towns.size(), false), towns_(std::move(towns)) {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading&) override
    {
        if (depth == 2)
            inRecord_ = name.local == "inforuas" && name.nameSpace.empty();
        if (depth != 3)
            return false;
        taking_ = None;
        if (inRecord_ && name.nameSpace.empty()) {
            if (name.local == "panjang")
                taking_ = Length;
            else if (name.local == "namaruas")
                taking_ = Name;
        }
        return taking_ != None;
    }

    void endElement(std::size_t depth) override
    {
        if (depth == 3)
            taking_ = None;
        else if (depth == 2)
            inRecord_ = false;
    }

    void textNode(std::string_view text) override
    {
        if (taking_ == Length) {
            // A length not in its form is reported with the data file; the sum is then not held.
            const std::optional<std::int64_t> section = metresOf(text);
            summed = summed && section;
            metres = capped(metres + section.value_or(0));
            ++sections;
        } else if (taking_ == Name) {
            const QString section = comparable(text);
            for (std::size_t i = 0; i < towns_.size(); ++i)
                if (!named[i] && !towns_[i].isEmpty() && namesWholeWords(section, towns_[i]))
                    named[i] = true;
        }
    }

    std::int64_t metres = 0;
    std::size_t sections = 0;
    bool summed = true;
    std::vector<bool> named; // per town

private:
    enum Taking { None, Length, Name };
    std::vector<QString> towns_;
    bool inRecord_ = false;
    Taking taking_ = None;
};

struct InfoScreenCheck::Figure {
    std::string target; // the corridor's name, or "network"
    std::string named;  // the same in a message
    std::string shown;
    std::vector<std::string> files;
};
struct InfoScreenCheck::Town {
    std::string id;
    std::string name;
    QString compared;
};

InfoScreenCheck::~InfoScreenCheck() = default;

InfoScreenCheck::InfoScreenCheck(const ScreenCatalogue& catalogue, const ScreenReading& reading) : reading_(reading)
{
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (position.content.component == summaryComponent && summaryScreen_.empty()) {
            summaryScreen_ = screenName(position, index);
            for (const ContentRecord& corridor : recordsOf(position.content, "corridors")) {
                const std::string name = field(corridor, "name");
                Figure figure{name, asWritten(name), field(corridor, "length"), linesOf(field(corridor, "files"))};
                for (const std::string& file : figure.files)
                    if (std::find(files_.begin(), files_.end(), file) == files_.end())
                        files_.push_back(file);
                if (!figure.files.empty())
                    figures_.push_back(std::move(figure));
            }
            if (!files_.empty())
                figures_.push_back({"network", "the network", textOf(position.content, "networkLength"), files_});
        } else if (position.content.component == mapComponent && mapScreen_.empty()) {
            mapScreen_ = screenName(position, index);
            for (const ContentRecord& town : recordsOf(position.content, "towns"))
                towns_.push_back({field(town, "id"), field(town, "name"), comparable(field(town, "name"))});
        }
    }
    std::vector<QString> compared;
    for (const Town& town : towns_)
        compared.push_back(town.compared);
    for (const std::string& file : files_)
        readers_[file] = std::make_unique<SectionsReader>(compared);
}

XmlEvents* InfoScreenCheck::readerFor(const std::string& file)
{
    const auto found = readers_.find(file);
    return found == readers_.end() ? nullptr : found->second.get();
}

void InfoScreenCheck::unread(const std::string& file, const std::string& trouble) { unread_[file] = trouble; }

std::vector<CheckFinding> InfoScreenCheck::findings()
{
    std::set<std::string> readByScreens;
    for (const ScreenLoad& load : reading_.loads)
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
    const auto sectionsOf = [&](const std::string& file) -> const SectionsReader* {
        return unread_.count(file) ? nullptr : readers_.at(file).get();
    };
    for (const std::string& file : files_) {
        const auto trouble = unread_.find(file);
        // A file the screens read is reported with the data files already.
        if (trouble != unread_.end() && !readByScreens.count(file))
            warn(file, trouble->second + "; the summary " + summaryScreen_ + " cannot be held to it");
    }

    for (const Figure& figure : figures_) {
        std::int64_t metres = 0;
        std::size_t sections = 0;
        bool summed = true;
        for (const std::string& file : figure.files) {
            const SectionsReader* of = sectionsOf(file);
            if (!of) {
                summed = false;
                break;
            }
            summed = summed && of->summed;
            metres = capped(metres + of->metres);
            sections += of->sections;
        }
        if (!summed)
            continue;
        const std::optional<std::int64_t> stated = kilometresStated(figure.shown);
        if (stated && agrees(*stated, metres))
            continue;
        warn(joined(figure.files),
             "the summary " + summaryScreen_ + " shows " + figure.named + " as " + asWritten(figure.shown) +
                 ", but the lengths (panjang) of the " + plural(sections, "section") + " in " +
                 (figure.files.size() == 1 ? "its file" : "its files") + " add up to " + asKilometres(metres, false) +
                 (metres < farBeyondAnyRoad ? " (" + asWritten(asKilometres(metres, true)) + ")" : std::string()) +
                 std::string(madeForOtherData),
             {{EffectKind::OtherFigure, summaryScreen_, figure.target}});
    }

    // A town may be named in a file that cannot be read: then no town is held to the rest.
    if (files_.empty() || std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return !sectionsOf(f); }))
        return findings;
    for (std::size_t i = 0; i < towns_.size(); ++i) {
        const Town& town = towns_[i];
        if (town.compared.isEmpty() || std::any_of(files_.begin(), files_.end(), [&](const std::string& f) {
                return sectionsOf(f)->named[i];
            }))
            continue;
        warn(joined(files_),
             "the overview map " + mapScreen_ + " shows the town " + asWritten(town.name) + " (" + town.id +
                 "), but no section's namaruas names it" + std::string(madeForOtherData),
             {{EffectKind::UnknownTown, mapScreen_, town.id}});
    }
    return findings;
}

} // namespace roadkiosk
