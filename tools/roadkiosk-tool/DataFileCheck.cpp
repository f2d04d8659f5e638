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

// A bound element over every record, those not kept whole too.
struct ElementOverAll {
    std::size_t occurrences = 0;
    std::string otherCase;
};

// What the check needs of the records of one tag. Only the records up to the highest record index
// a screen binds can move a shown value: those are kept whole, the rest only counted, so that a
// file of millions of records costs no more than its first few.
struct TagOutline {
    std::vector<std::string> names; // the bound elements
    std::size_t keep = 0;
    std::vector<Record> kept;
    std::size_t count = 0;
    std::size_t lineAfterKept = 0; // of the first record not kept
    std::vector<ElementOverAll> overAll;
    // Records of the tag in a default namespace, which the screens skip.
    std::size_t inNamespace = 0;
    std::size_t inNamespaceLine = 0;
    std::string nameSpace;
};

// An element among the records that was meant as one (its name differs from a record's only in
// case or by a prefix, or it holds the elements a record has), by its name as written.
struct Misnamed {
    std::string name;
    std::string tag;    // the record it looks like
    std::string reason; // why it is not one, for the message
    std::size_t line = 0;
    std::size_t count = 0;
};
// Distinct names kept; further ones are only counted.
constexpr std::size_t misnamedKept = 16;

struct FileOutline {
    std::map<std::string, TagOutline> tags;
    std::vector<Misnamed> misnamed;
    std::size_t moreMisnamed = 0;
};

class OutlineReader final : public XmlEvents {
public:
    explicit OutlineReader(FileOutline& outline) : outline_(outline) {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override
    {
        if (depth == 2) {
            startRootChild(name, reading);
            return false;
        }
        if (depth == 4 && taking_) {
            taking_->nested = true;
            return false;
        }
        if (depth != 3)
            return false;
        if (!tag_) {
            if (candidate_ && candidate_->tag.empty() && name.nameSpace.empty())
                for (auto& [tagName, tag] : outline_.tags)
                    if (std::find(tag.names.begin(), tag.names.end(), name.local) != tag.names.end()) {
                        candidate_->tag = tagName;
                        candidate_->reason = "holds " + std::string(name.local) + " as a <" + tagName +
                                             "> record does, but is not one";
                        break;
                    }
            return false;
        }
        const std::string written = name.written();
        const bool plain = name.nameSpace.empty();
        taking_ = nullptr;
        for (std::size_t i = 0; i < tag_->names.size(); ++i) {
            const std::string& wanted = tag_->names[i];
            ElementOverAll& overAll = tag_->overAll[i];
            RecordElement* element = record_ ? &record_->elements[i] : nullptr;
            if (wanted != written) {
                if (sameIgnoringCase(wanted, written)) {
                    if (overAll.otherCase.empty())
                        overAll.otherCase = written;
                    if (element)
                        element->otherCase = written;
                }
                continue;
            }
            if (!plain)
                continue;
            ++overAll.occurrences;
            if (!element)
                continue;
            if (element->occurrences++ == 0)
                element->line = reading.elementPosition().line;
            taking_ = element;
        }
        return taking_ != nullptr;
    }

    void endElement(std::size_t depth) override
    {
        if (depth == 3) {
            taking_ = nullptr;
        } else if (depth == 2) {
            if (candidate_ && !candidate_->tag.empty())
                noteMisnamed(*candidate_);
            candidate_.reset();
            tag_ = nullptr;
            record_ = nullptr;
        }
    }

    void textNode(std::string_view text) override
    {
        if (!taking_)
            return;
        if (taking_->values++ == 0)
            taking_->first = std::string(text);
    }

private:
    void startRootChild(const XmlElementName& name, const XmlReading& reading)
    {
        tag_ = nullptr;
        record_ = nullptr;
        candidate_.reset();
        const std::string local(name.local);
        const auto tag = outline_.tags.find(local);
        if (tag != outline_.tags.end() && name.nameSpace.empty()) {
            tag_ = &tag->second;
            if (tag_->count++ < tag_->keep) {
                tag_->kept.push_back({reading.elementPosition().line, std::vector<RecordElement>(tag_->names.size())});
                record_ = &tag_->kept.back();
            } else if (tag_->count == tag_->keep + 1) {
                tag_->lineAfterKept = reading.elementPosition().line;
            }
            return;
        }
        if (tag != outline_.tags.end() && name.prefix.empty()) {
            if (tag->second.inNamespace++ == 0) {
                tag->second.inNamespaceLine = reading.elementPosition().line;
                tag->second.nameSpace = name.nameSpace;
            }
            return;
        }
        const std::string written = name.written();
        candidate_ = Misnamed{written, {}, {}, reading.elementPosition().line, 1};
        for (const auto& [tagName, outlined] : outline_.tags) {
            if (sameIgnoringCase(tagName, written)) {
                candidate_->tag = tagName;
                candidate_->reason = "is not a <" + tagName + "> record (names are case-sensitive)";
            } else if (tagName == local) {
                candidate_->tag = tagName;
                candidate_->reason = "is not a <" + tagName + "> record (it has the prefix " +
                                     std::string(name.prefix) + ":)";
            }
            if (!candidate_->tag.empty())
                break;
        }
    }

    void noteMisnamed(const Misnamed& misnamed)
    {
        const auto same = std::find_if(outline_.misnamed.begin(), outline_.misnamed.end(),
                                       [&](const Misnamed& m) { return m.name == misnamed.name; });
        if (same != outline_.misnamed.end())
            ++same->count;
        else if (outline_.misnamed.size() < misnamedKept)
            outline_.misnamed.push_back(misnamed);
        else
            ++outline_.moreMisnamed;
    }

    FileOutline& outline_;
    TagOutline* tag_ = nullptr;  // of the open record
    Record* record_ = nullptr;   // the open record, when it is kept whole
    RecordElement* taking_ = nullptr;
    std::optional<Misnamed> candidate_; // the open root child that is no record
};

// One parse fanned out to several readers. Each gets the text nodes only of the elements it asked
// for, and every reader's start and end of every element.
class ReadersTogether final : public XmlEvents {
public:
    explicit ReadersTogether(std::span<XmlEvents* const> readers) : readers_(readers) {}

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override
    {
        const std::size_t n = readers_.size();
        asked_.resize(depth * n);
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            const bool asked = readers_[i]->startElement(name, depth, reading);
            asked_[(depth - 1) * n + i] = asked;
            any = any || asked;
        }
        depth_ = depth;
        return any;
    }
    void endElement(std::size_t depth) override
    {
        for (XmlEvents* reader : readers_)
            reader->endElement(depth);
        depth_ = depth - 1;
    }
    void textNode(std::string_view text) override
    {
        const std::size_t n = readers_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (depth_ > 0 && asked_[(depth_ - 1) * n + i])
                readers_[i]->textNode(text);
    }
    bool wantsMore() const override
    {
        return std::any_of(readers_.begin(), readers_.end(), [](const XmlEvents* r) { return r->wantsMore(); });
    }

private:
    std::span<XmlEvents* const> readers_;
    std::vector<char> asked_; // per open element, per reader
    std::size_t depth_ = 0;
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

    DataFileCheckOutcome run(std::span<XmlEvents* const> alsoReading);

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
    void checkElement(const std::string& tag, const TagOutline& records, std::size_t slot,
                      const std::vector<const FieldUse*>& uses);

    const std::filesystem::path& folder_;
    std::string file_;
    std::vector<FieldUse> uses_;
    const FieldCaptions* captions_;
    std::vector<std::optional<std::string>> shown_; // the kiosk's value for each use
    std::vector<std::string> tags_;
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

DataFileCheckOutcome DataFileCheck::run(std::span<XmlEvents* const> alsoReading)
{
    // Bindings by record tag, then by element, in the order the screens first use them; each tag
    // keeps its records whole up to the highest record index bound.
    FileOutline outline;
    std::vector<RecordQuery> queries;
    for (const FieldUse& use : uses_) {
        const FieldBinding& b = use.binding;
        if (std::find(tags_.begin(), tags_.end(), b.recordTag) == tags_.end())
            tags_.push_back(b.recordTag);
        TagOutline& tag = outline.tags[b.recordTag];
        if (std::find(tag.names.begin(), tag.names.end(), b.element) == tag.names.end())
            tag.names.push_back(b.element);
        tag.keep = std::max(tag.keep, b.recordIndex + 1);
        queries.push_back({b.recordTag, b.element, b.recordIndex});
    }
    for (auto& [name, tag] : outline.tags)
        tag.overAll.resize(tag.names.size());

    // One parse: the kiosk's own record rule decides what is shown, the outline tells why, and
    // the other checks gather what they need.
    RecordRuleReader kiosk(queries);
    OutlineReader outlineReader(outline);
    std::vector<XmlEvents*> readers{&kiosk, &outlineReader};
    readers.insert(readers.end(), alsoReading.begin(), alsoReading.end());
    const DataFileRead read = readDataFile(folder_, file_, readers);
    if (!read.parsed) {
        fileFails(read.trouble, read.at.line, read.at.column);
        return {std::move(findings_), false};
    }
    shown_ = std::move(kiosk.values());
    checkRecords(outline);
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    return {std::move(findings_), true};
}

void DataFileCheck::checkRecords(const FileOutline& outline)
{
    std::map<std::pair<std::string, std::string>, std::vector<const FieldUse*>> usesOf;
    for (const FieldUse& use : uses_)
        usesOf[{use.binding.recordTag, use.binding.element}].push_back(&use);

    // An element that is no record and was not meant as one (a note) shifts nothing: only one
    // meant as a record is named.
    for (const Misnamed& misnamed : outline.misnamed)
        add(Severity::Warning, misnamed.line,
            "element <" + validUtf8(misnamed.name) + "> among the records " + validUtf8(misnamed.reason) +
                (misnamed.count > 1 ? " (" + std::to_string(misnamed.count) + " such elements, the first here)" : "") +
                "; the screens skip it and count the records after it one place earlier");
    if (outline.moreMisnamed > 0)
        add(Severity::Warning, 0,
            plural(outline.moreMisnamed, "more element") + " among the records of other names look like records but " +
                "are none; the screens skip them and count the records after each one place earlier");

    for (const std::string& tag : tags_) {
        const TagOutline& records = outline.tags.at(tag);
        if (records.inNamespace > 0) {
            // With every record skipped, every field finds nothing: say so here, once.
            std::vector<CheckEffect> effects;
            if (records.count == 0)
                for (const FieldUse& use : uses_)
                    if (use.binding.recordTag == tag)
                        effects.push_back({EffectKind::NoValue, use.screen, use.binding.fieldId});
            add(Severity::Error, records.inNamespaceLine,
                plural(records.inNamespace, "<" + tag + "> record") + (records.inNamespace == 1 ? " lies" : " lie") +
                    " in a default namespace (xmlns=\"" + validUtf8(records.nameSpace) +
                    "\"), which the screens skip: remove the xmlns declaration" +
                    (effects.empty() ? ""
                                     : "; " + plural(screensOf(effects).size(), "screen") +
                                           " will find no value: " + joined(screensOf(effects))),
                effects);
            if (records.count == 0)
                continue;
        }

        for (std::size_t slot = 0; slot < records.names.size(); ++slot)
            checkElement(tag, records, slot, usesOf[{tag, records.names[slot]}]);

        // Record indexes beyond the records: every field of those screens finds nothing.
        std::map<std::size_t, std::vector<CheckEffect>> beyond;
        std::size_t highest = 0;
        for (const FieldUse& use : uses_)
            if (use.binding.recordTag == tag) {
                highest = std::max(highest, use.binding.recordIndex);
                if (use.binding.recordIndex >= records.count)
                    beyond[use.binding.recordIndex].push_back({EffectKind::NoValue, use.screen, use.binding.fieldId});
            }
        for (auto& [index, effects] : beyond) {
            const std::string has = records.count == 0 ? "the file has no <" + tag + "> records"
                                                       : "the file has " + plural(records.count, "<" + tag + "> record");
            CheckFinding& finding = add(Severity::Error, 0,
                                        "record index " + std::to_string(index) + " finds no value: " + has + "; " +
                                            describeEffects(effects, captions_),
                                        effects);
            finding.recordIndex = index;
        }
        if (records.count > highest + 1) {
            const std::size_t unshown = records.count - highest - 1;
            CheckFinding& finding =
                add(Severity::Info, records.lineAfterKept,
                    plural(unshown, "<" + tag + "> record") + " from record index " + std::to_string(highest + 1) +
                        " on " + (unshown == 1 ? "is" : "are") + " read but shown on no screen (the screens show " +
                        "record index 0 to " + std::to_string(highest) + ")");
            finding.recordIndex = highest + 1;
        }
    }
}

void DataFileCheck::checkElement(const std::string& tag, const TagOutline& records, std::size_t slot,
                                 const std::vector<const FieldUse*>& uses)
{
    const std::string& element = records.names[slot];
    std::vector<RecordElement> inRecord;
    for (const Record& record : records.kept)
        inRecord.push_back(record.elements[slot]);
    const ElementOverAll& overAll = records.overAll[slot];

    if (records.count > 0 && overAll.occurrences == 0) {
        std::vector<CheckEffect> effects;
        for (const FieldUse* use : uses)
            effects.push_back({EffectKind::NoValue, use->screen, use->binding.fieldId});
        CheckFinding& finding =
            add(Severity::Error, 0,
                "no <" + tag + "> record has element " + element +
                    (overAll.otherCase.empty() ? ""
                                               : " (there is <" + validUtf8(overAll.otherCase) +
                                                     ">: names are case-sensitive)") +
                    "; " + describeEffects(effects, captions_),
                effects);
        finding.element = element;
        return;
    }

    // Per binding: the value the record rule gives against the value of the record at that
    // position counted by records. Each wrong one is laid to every irregular record before it.
    std::vector<std::size_t> valuesBefore(inRecord.size() + 1, 0);
    for (std::size_t r = 0; r < inRecord.size(); ++r)
        valuesBefore[r + 1] = valuesBefore[r] + inRecord[r].values;
    std::map<std::size_t, std::vector<CheckEffect>> causedBy;
    for (const FieldUse* use : uses) {
        const std::size_t index = use->binding.recordIndex;
        if (index >= inRecord.size())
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
    for (std::size_t r = 0; r < inRecord.size() && r <= highest; ++r) {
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
        const bool shifts = !effects.empty();
        // Shifted values that happen to read the same do no visible harm yet.
        const bool harms = std::any_of(effects.begin(), effects.end(),
                                       [](const CheckEffect& e) { return e.kind != EffectKind::SameText; });
        // A split text: the record's own fields show only its first part, beside those it shifts.
        bool cut = false;
        if (here.values > 1 && here.occurrences == 1)
            for (const FieldUse* use : uses)
                if (use->binding.recordIndex == r &&
                    std::none_of(effects.begin(), effects.end(), [&](const CheckEffect& e) {
                        return e.screen == use->screen && e.target == use->binding.fieldId;
                    })) {
                    effects.push_back({EffectKind::PartOfItsText, use->screen, use->binding.fieldId});
                    cut = true;
                }
        const Severity severity = harms ? Severity::Error : shifts || cut ? Severity::Warning : Severity::Info;
        const std::string consequences =
            effects.empty() ? "no screen shows a value that this shifts" : describeEffects(effects, captions_);
        CheckFinding& finding = add(severity, here.line ? here.line : records.kept[r].line,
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
        if (index >= inRecord.size() || !inRecord[index].first)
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

DataFileRead readDataFile(const std::filesystem::path& folder, const std::string& file,
                          std::span<XmlEvents* const> readers)
{
    DataFileRead read;
    ContentFile content = readContentFile(folder, file, xmlByteLimit);
    if (!content.bytes) {
        read.trouble = content.trouble;
        read.exceedsLimit = content.tooLarge;
        return read;
    }
    if (trimXmlSpace(*content.bytes).empty()) {
        read.trouble = "is empty";
        return read;
    }
    ReadersTogether together(readers);
    const XmlParseResult parse = parseXml(*content.bytes, together);
    if (!parse.parsed()) {
        read.exceedsLimit = parse.status == XmlParseStatus::TooLarge;
        read.trouble = (read.exceedsLimit ? "exceeds a fixed limit of the kiosk's reader: "
                                          : "is not well-formed XML: ") +
                       validUtf8(parse.description);
        read.at = parse.at;
        return read;
    }
    read.parsed = true;
    return read;
}

DataFileCheckOutcome checkDataFile(const std::filesystem::path& folder, const std::string& file,
                                   std::vector<FieldUse> uses, const FieldCaptions* captions,
                                   std::span<XmlEvents* const> alsoReading)
{
    return DataFileCheck(folder, file, std::move(uses), captions).run(alsoReading);
}

} // namespace roadkiosk
