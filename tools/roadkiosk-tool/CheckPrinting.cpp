/*
 * Writes a finished CheckReport to a stream, either as lines for a person or as one JSON document.
 * Both forms take the findings in the order the report holds them and share the severity names and
 * the report's own counts. They differ in how they treat text from the content: lines for a person
 * pass through forTerminal, JSON strings through validUtf8.
 */
#include "tools/roadkiosk-tool/CheckPrinting.h"

#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/Json.h"

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

std::string_view severityName(Severity severity)
{
    // There is no default case, so a compiler can warn when a new severity is missing here. The
    // empty result below is left for a value outside the enumerators.
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Info: return "info";
    }
    return {};
}

// These names are the "kind" values in the JSON document, so changing one changes what its readers
// have to match. A new kind needs a name here and a wording in CheckTexts.cpp.
std::string_view effectName(EffectKind kind)
{
    switch (kind) {
    case EffectKind::PlacedText: return "placed-text";
    case EffectKind::OtherRecord: return "other-record";
    case EffectKind::SameText: return "same-text";
    case EffectKind::PartOfItsText: return "part-of-its-text";
    case EffectKind::NoValue: return "no-value";
    case EffectKind::Shown: return "shown";
    case EffectKind::EmptySlot: return "empty-slot";
    case EffectKind::OffStage: return "off-stage";
    case EffectKind::Covered: return "covered";
    case EffectKind::OtherEntry: return "other-entry";
    case EffectKind::OtherFigure: return "other-figure";
    case EffectKind::UnknownTown: return "unknown-town";
    }
    return {};
}

std::string summaryText(const CheckReport& report)
{
    // "info" is given as its own plural, so the line reads like "2 errors, 1 warning, 0 info".
    return plural(report.count(Severity::Error), "error") + ", " + plural(report.count(Severity::Warning), "warning") +
           ", " + plural(report.count(Severity::Info), "info", "info");
}

// Content files and file names can hold bytes that are no UTF-8, so these are replaced before the
// JSON string is made.
QJsonValue text(std::string_view value) { return jsonString(validUtf8(value)); }

// 0 stands for none in a finding's line and column.
QJsonValue optionalNumber(std::size_t value)
{
    // None becomes a JSON null rather than a 0, which a reader could take for a place in the file.
    return value ? QJsonValue(static_cast<qint64>(value)) : QJsonValue();
}

} // namespace

void printCheckText(const CheckReport& report, std::ostream& out)
{
    for (const CheckFinding& finding : report.findings) {
        std::string where = finding.file;
        // The column is added only behind a known line: "a.xml:12:5", "a.xml:12" or just "a.xml".
        if (finding.line > 0) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on ":" + std::string.
            where += ':';
            where += std::to_string(finding.line);
            if (finding.column > 0) {
                where += ':';
                where += std::to_string(finding.column);
            }
        }
        std::string severity(severityName(finding.severity));
        // Padding to 8 lines up the places: "error" gets three spaces and "warning", the longest,
        // still gets one.
        severity.resize(8, ' ');
        out << severity << forTerminal(where) << ": " << forTerminal(finding.message) << "\n";
    }
    // The finding that tells why has been printed by now. The counts are left out, as nothing was
    // read that they could describe.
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
    QJsonArray findings;
    for (const CheckFinding& f : report.findings) {
        QJsonArray effects;
        for (const CheckEffect& effect : f.effects)
            effects.append(QJsonObject{{"kind", text(effectName(effect.kind))},
                                       {"screen", text(effect.screen)},
                                       {"target", text(effect.target)}});
        // A record index of 0 is a real index and is written as 0; only an unset one becomes null.
        // This differs from line and column, where 0 itself means none. An empty element is null
        // as well.
        findings.append(QJsonObject{
            {"severity", text(severityName(f.severity))},
            {"file", text(f.file)},
            {"line", optionalNumber(f.line)},
            {"column", optionalNumber(f.column)},
            {"recordIndex", f.recordIndex ? QJsonValue(static_cast<qint64>(*f.recordIndex)) : QJsonValue()},
            {"element", f.element.empty() ? QJsonValue() : text(f.element)},
            {"message", text(f.message)},
            {"effects", effects},
        });
    }
    // The casts are needed because QJsonValue has no constructor for std::size_t, and the choice
    // among its number types would be ambiguous.
    const QJsonObject summary{{"errors", static_cast<qint64>(report.count(Severity::Error))},
                              {"warnings", static_cast<qint64>(report.count(Severity::Warning))},
                              {"info", static_cast<qint64>(report.count(Severity::Info))},
                              {"dataFiles", static_cast<qint64>(report.dataFiles)},
                              {"pictures", static_cast<qint64>(report.pictures)},
                              {"screens", static_cast<qint64>(report.screens)}};
    out << jsonText(QJsonObject{{"folder", text(report.folder)},
                                {"readable", report.folderReadable},
                                {"exitStatus", report.exitStatus()},
                                {"summary", summary},
                                {"findings", findings}},
                    JsonLayout::Indented);
}

} // namespace roadkiosk
