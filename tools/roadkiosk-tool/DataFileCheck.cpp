#include "tools/roadkiosk-tool/DataFileCheck.h"

#include "content/RecordRule.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFile.h"
#include "tools/roadkiosk-tool/ValueForms.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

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
    DataFileCheck(const std::filesystem::path& folder, std::string file, std::vector<FieldUse> uses,
                  const FieldCaptions* captions)
        : folder_(folder),
          file_(std::move(file)),
          uses_(std::move(uses)),
          captions_(captions)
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
                      const std::string& element, const std::vector<const FieldUse*>& uses);

    const std::filesystem::path& folder_;
    std::string file_;
    std::vector<FieldUse> uses_;
    const FieldCaptions* captions_;
    std::string text_;
    std::vector<std::optional<std::string>> shown_; // the kiosk's value for each use
    std::vector<std::string> tags_;
    std::map<std::string, std::vector<std::string>> elements_; // bound elements by tag
    std::vector<CheckFinding> findings_;
};

void DataFileCheck::fileFails(const std::string& trouble, std::size_t line, std::size_t column)
{
    std::vector<CheckEffect> effects;
    for (const FieldUse& use : uses_)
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
    for (const FieldUse& use : uses_) {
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
    std::map<std::pair<std::string, std::string>, std::vector<const FieldUse*>> usesOf;
    for (const FieldUse& use : uses_)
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
                for (const FieldUse& use : uses_)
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
        for (const FieldUse& use : uses_)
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
                                            describeEffects(effects, captions_),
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
                                 const std::string& element, const std::vector<const FieldUse*>& uses)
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
        for (const FieldUse* use : uses)
            effects.push_back({EffectKind::NoValue, use->screen, use->binding.fieldId});
        CheckFinding& finding =
            add(Severity::Error, 0,
                "no <" + tag + "> record has element " + element +
                    (otherCase.empty() ? "" : " (there is <" + validUtf8(otherCase) + ">: names are case-sensitive)") +
                    "; " + describeEffects(effects, captions_),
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
    for (const FieldUse* use : uses) {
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
    for (const FieldUse* use : uses)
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
            consequences = describeEffects(effects, captions_);
        } else if (here.values > 1 &&
                   std::any_of(uses.begin(), uses.end(), [&](const FieldUse* u) { return u->binding.recordIndex == r; })) {
            severity = Severity::Warning;
            for (const FieldUse* use : uses)
                if (use->binding.recordIndex == r)
                    effects.push_back({EffectKind::Shown, use->screen, use->binding.fieldId});
            consequences = screensWithTargets(effects, captions_) + " will show only its first part";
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
    for (const FieldUse* use : uses)
        indexes.insert(use->binding.recordIndex);
    for (std::size_t index : indexes) {
        if (index >= records.size() || !inRecord[index].first)
            continue;
        const std::string& value = *inRecord[index].first;
        const std::optional<std::string> wrong = formMismatch(*form, value);
        if (!wrong)
            continue;
        std::vector<CheckEffect> effects;
        for (const FieldUse* use : uses)
            if (use->binding.recordIndex == index)
                effects.push_back({EffectKind::Shown, use->screen, use->binding.fieldId});
        CheckFinding& finding = add(Severity::Warning, inRecord[index].line,
                                    "record index " + std::to_string(index) + ": " + element + " " + asWritten(value) +
                                        " is not in its form" + (wrong->empty() ? "" : " (" + *wrong + ")") +
                                        ": write it as " + std::string(form->written) + "; " + describeEffects(effects, captions_),
                                    effects);
        finding.recordIndex = index;
        finding.element = element;
    }
}

} // namespace

std::vector<CheckFinding> checkDataFile(const std::filesystem::path& folder, const std::string& file,
                                        std::vector<FieldUse> uses, const FieldCaptions* captions)
{
    return DataFileCheck(folder, file, std::move(uses), captions).run();
}

} // namespace roadkiosk
