#include "tools/roadkiosk-tool/EntryCaptionCheck.h"

#include "content/RecordRule.h"
#include "tools/roadkiosk-tool/CheckTexts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace roadkiosk {

namespace {

// The screens whose buttons are entries of a list.
constexpr std::string_view listScreens[] = {"CorridorListPage", "BridgeListPage", "SectionBridgePage"};

// What names a record on its data sheet: a section by its name and link number, a bridge by its
// name and number.
struct RecordNaming {
    std::string_view name;
    std::string_view number;
    std::string_view what;
};
constexpr RecordNaming namings[] = {{"namaruas", "nolink", "section"}, {"namajbt", "nomorjbt", "bridge"}};

// A link number is written "001." in the file and shown "001" on a list.
std::string numberAsListed(std::string_view value)
{
    std::string number = oneSpaced(value);
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    return number;
}

// A sub-section's link number "005.15.K" is listed by its code, "00515".
std::string digitsOf(std::string_view number)
{
    std::string digits;
    for (const char c : number)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

struct NamedRecord {
    const ScreenLoad* load = nullptr;
    const FieldBinding* name = nullptr;
    const FieldBinding* number = nullptr;
    const RecordNaming* naming = nullptr;
};

// The record a screen shows by name, if it binds one.
std::optional<NamedRecord> namedRecordOf(const ScreenReading& reading, const std::string& screen)
{
    for (const ScreenLoad& load : reading.loads) {
        if (load.screen != screen)
            continue;
        for (const RecordNaming& naming : namings) {
            NamedRecord record{&load, nullptr, nullptr, &naming};
            for (const FieldBinding& binding : load.load.bindings) {
                if (binding.element == naming.name && !record.name)
                    record.name = &binding;
                if (binding.element == naming.number && !record.number)
                    record.number = &binding;
            }
            if (record.name)
                return record;
        }
    }
    return std::nullopt;
}

struct ShownValue {
    std::optional<std::string> text;
    XmlPosition at; // of the element the text stands in
};

} // namespace

// The kiosk's record rule, and where each value's element starts. Positions are asked only of
// the elements the rule takes, in file order, so the file is counted through once.
class PlacedValues final : public XmlEvents {
public:
    explicit PlacedValues(std::vector<RecordQuery> queries)
        : queries_(std::move(queries)), rule_(queries_), at_(queries_.size())
    {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override
    {
        const bool taken = rule_.startElement(name, depth, reading);
        if (taken)
            element_ = reading.elementPosition();
        return taken;
    }
    void endElement(std::size_t depth) override { rule_.endElement(depth); }
    void textNode(std::string_view text) override
    {
        const std::size_t missing = rule_.missing();
        rule_.textNode(text);
        if (rule_.missing() == missing)
            return;
        // Each query finds its value once: this runs at most once per query.
        for (std::size_t i = 0; i < at_.size(); ++i)
            if (rule_.values()[i] && !at_[i])
                at_[i] = element_;
    }
    bool wantsMore() const override { return rule_.wantsMore(); }

    std::vector<ShownValue> shown()
    {
        std::vector<ShownValue> values;
        for (std::size_t i = 0; i < at_.size(); ++i)
            values.push_back({std::move(rule_.values()[i]), at_[i].value_or(XmlPosition{})});
        return values;
    }

private:
    std::vector<RecordQuery> queries_;
    RecordRuleReader rule_;
    std::vector<std::optional<XmlPosition>> at_;
    XmlPosition element_;
};

struct EntryCaptionCheck::Entry {
    std::string screen;
    const ControlPlace* control;
    NamedRecord record;
};

EntryCaptionCheck::~EntryCaptionCheck() = default;

XmlEvents* EntryCaptionCheck::readerFor(const std::string& file)
{
    const auto found = readers_.find(file);
    return found == readers_.end() ? nullptr : found->second.get();
}

EntryCaptionCheck::EntryCaptionCheck(const ScreenCatalogue& catalogue, const ScreenReading& reading,
                                     const ScreenLayouts& layouts)
{
    std::vector<Entry>& entries = entries_;
    std::map<std::string, std::vector<RecordQuery>> queries; // by file
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (std::find(std::begin(listScreens), std::end(listScreens), position.content.component) ==
            std::end(listScreens))
            continue;
        const std::string screen = screenName(position, index);
        const auto layout = layouts.find(screen);
        if (layout == layouts.end())
            continue;
        for (const ControlPlace& control : layout->second) {
            if (!control.button || control.opens.empty())
                continue;
            const std::optional<NamedRecord> record = namedRecordOf(reading, control.opens);
            if (!record)
                continue;
            entries.push_back({screen, &control, *record});
            std::vector<RecordQuery>& of = queries[record->load->load.filePath];
            for (const FieldBinding* binding : {record->name, record->number})
                if (binding)
                    of.push_back({binding->recordTag, binding->element, binding->recordIndex});
        }
    }

    for (auto& [file, asked] : queries)
        readers_[file] = std::make_unique<PlacedValues>(std::move(asked));
}

std::vector<CheckFinding> EntryCaptionCheck::findings(const std::set<std::string>& parsed)
{
    // None for a file that gives no document: that is reported with the file.
    std::map<std::string, std::optional<std::vector<ShownValue>>> values;
    for (auto& [file, reader] : readers_)
        if (parsed.count(file))
            values[file] = reader->shown();
    const std::vector<Entry>& entries = entries_;

    std::vector<CheckFinding> findings;
    std::map<std::string, std::size_t> taken; // values used so far, by file
    for (const Entry& entry : entries) {
        const std::string& file = entry.record.load->load.filePath;
        const auto& shown = values[file];
        std::size_t& at = taken[file];
        const ShownValue name = shown ? (*shown)[at] : ShownValue{};
        ++at;
        ShownValue number;
        if (entry.record.number) {
            if (shown)
                number = (*shown)[at];
            ++at;
        }
        if (!name.text)
            continue; // the file, or the record, gives no value: reported with the data file
        const std::string caption = oneSpaced(entry.control->shown);
        const std::string wantedName = oneSpaced(*name.text);
        const std::string wantedNumber = number.text ? numberAsListed(*number.text) : std::string();
        const bool nameMatches = caption.find(wantedName) != std::string::npos;
        const bool numberMatches = wantedNumber.empty() || caption.find(wantedNumber) != std::string::npos ||
                                   caption.find(digitsOf(wantedNumber)) != std::string::npos;
        if (nameMatches && numberMatches)
            continue;
        const RecordNaming& naming = *entry.record.naming;
        // The visitor taps one record and reads another: an error, as a shifted value is. Where the
        // number is the entry's, it is the same record renamed in the data: a warning.
        CheckFinding finding;
        if (!wantedNumber.empty() && numberMatches)
            finding.severity = Severity::Warning;
        finding.file = file;
        finding.recordIndex = entry.record.name->recordIndex;
        finding.element = std::string(nameMatches ? naming.number : naming.name);
        const XmlPosition& differs = nameMatches ? number.at : name.at;
        finding.line = differs.line;
        finding.column = differs.column;
        finding.effects.push_back({CheckEffect::Kind::OtherEntry, entry.screen, entry.control->id});
        finding.message =
            "record index " + std::to_string(entry.record.name->recordIndex) + ": the list " + entry.screen +
            " shows the entry " + entry.control->id + " as " + asWritten(caption) + ", but the " +
            std::string(naming.what) + " it opens (" + entry.control->opens + ") shows " + std::string(naming.name) +
            " " + asWritten(wantedName) +
            (wantedNumber.empty() ? "" : " and " + std::string(naming.number) + " " + asWritten(wantedNumber)) +
            ": the list's texts were made for other data, or the data is shifted";
        findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace roadkiosk
