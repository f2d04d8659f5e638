// The data work of one screen visit: read the file, parse it whole applying the record rule as it
// reads. Compared with a bare read and a bare parse by the same parser (libxml2's SAX parser with no
// handlers) of the same bytes, and, for the 310 KB bridge file, with the same work done by three
// other XML readers, with a bare expat parse, and with the floor of reading or copying the bytes.

#include "RatioReport.h"

#include "app/VisitRecord.h"
#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "screens/bridges/BridgeScreens.h"
#include "screens/sections/SectionScreens.h"
#include "stage/RegularFileReading.h"

#include <QBuffer>
#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QXmlStreamReader>

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk::bench {
namespace {

// Times the loading of two fixed info sheets, one section and one bridge, and splits the cost into
// read, parse and record rule. section() and bridge() each keep a ScreenLoad with path, bindings
// and bytes; the timing functions borrow it, and the BM_ wrappers pair the two. main calls
// sameWork() first, which fills both loads and compares the other readers' values with those of
// recordValues(), so a disagreement ends the program before anything is timed. RatioReporter then
// collects the times under the function names, and printTable() looks them up by the same names.
const std::string contentFolder = ROADKIOSK_SAMPLE_CONTENT;

// The fields of the screen, set nowhere; only kept from being optimised away.
class NoFields final : public FieldTexts {
public:
    bool setFieldText(std::string_view fieldId, std::string_view text) override
    {
        // Marks both pointers as used, so the compiler cannot drop the work that produced the text
        // just because nothing reads it.
        benchmark::DoNotOptimize(fieldId.data());
        benchmark::DoNotOptimize(text.data());
        ++set;
        return true;
    }
    // Calls since construction, not per visit: visit() keeps one NoFields across its whole loop
    // and divides by the iteration count at the end.
    std::size_t set = 0;
};

// One screen's load, taken from the family tables as its setup builds it.
struct ScreenLoad {
    std::string path;
    std::vector<FieldBinding> bindings;
    // Left empty by sectionLoad() and bridgeLoad(); section() and bridge() fill it once from path.
    std::string bytes;
};

// Path and bindings come from the same table row, so the record index belongs to the file being
// read. A table without the code aborts, since there would be nothing to measure.
ScreenLoad sectionLoad()
{
    const auto rows = sectionInfoRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const SectionInfoRow& r) { return r.code == "0041A"; });
    if (row == rows.end())
        std::abort();
    return {contentFolder + "/" + std::string(row->dataFile),
            bindingsFor(sectionInfoFields(), row->code.text(), "inforuas", row->recordIndex), {}};
}

ScreenLoad bridgeLoad()
{
    const auto rows = bridgeInfoRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const BridgeInfoRow& r) { return r.bridge == "001006"; });
    if (row == rows.end())
        std::abort();
    // The tag given here must stay the one that withDom(), withStreamReader() and withLibxml2()
    // compare against; they spell it out themselves instead of taking it from the bindings.
    return {contentFolder + "/" + std::string(bridgeFile),
            bindingsFor(bridgeInfoFields(), row->bridge.text(), "inforuas", row->recordIndex), {}};
}

// Loaded on the first call and shared from then on. sameWork() makes that first call, so the load
// never falls inside a timed loop.
ScreenLoad& section()
{
    static ScreenLoad load = [] {
        ScreenLoad l = sectionLoad();
        // An unreadable file becomes empty bytes here, which sameWork() reports before it stops
        // the program.
        l.bytes = readRegularFile(l.path).value_or("");
        return l;
    }();
    return load;
}

ScreenLoad& bridge()
{
    static ScreenLoad load = [] {
        ScreenLoad l = bridgeLoad();
        l.bytes = readRegularFile(l.path).value_or("");
        return l;
    }();
    return load;
}

using Values = std::vector<std::optional<std::string>>;

// --- the kiosk's own path --------------------------------------------------------------------

void visit(benchmark::State& state, const ScreenLoad& load)
{
    NoFields fields;
    for (auto _ : state) {
        // Read anew in each iteration, because the read is part of the visit. The dereference
        // below relies on sameWork() having found the file readable and not empty.
        const std::optional<std::string> text = readRegularFile(load.path);
        const RecordValues found = readBoundValues(*text, load.bindings);
        applyBindings(found, load.bindings, fields);
        benchmark::DoNotOptimize(found.parse.status);
    }
    // Fields set per visit: 1600 calls over 100 iterations give 16. A figure that differs from the
    // number of bindings shows that some fields got no text.
    state.counters["fields"] = static_cast<double>(fields.set) / static_cast<double>(state.iterations());
    // Throughput is reckoned from the cached size, not from the text read in the loop, so it holds
    // only while the file keeps its length during the run.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * load.bytes.size()));
}

// Opening the file, allocating the string and filling it are all inside the loop, so this is the
// divisor for the "x read" columns.
void bareRead(benchmark::State& state, const ScreenLoad& load)
{
    for (auto _ : state) {
        std::optional<std::string> text = readRegularFile(load.path);
        benchmark::DoNotOptimize(text->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * load.bytes.size()));
}

// libxml2's SAX parser as the kiosk's reader runs it, with no handler at all.
void bareParse(benchmark::State& state, const ScreenLoad& load)
{
    xmlSAXHandler none{};
    // Tells libxml2 that the table is in the SAX2 form, so the parser takes its namespace-aware
    // path even though all the handlers are null.
    none.initialized = XML_SAX2_MAGIC;
    for (auto _ : state) {
        // A context is made and freed in each iteration, so its setup counts as part of the parse.
        // The handler table is copied over the context's own, which removes the default callbacks
        // that would build a tree.
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        *context->sax = none;
        xmlDocPtr document = xmlCtxtReadMemory(context, load.bytes.data(), static_cast<int>(load.bytes.size()), nullptr,
                                               nullptr, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
        benchmark::DoNotOptimize(context->wellFormed);
        // With no handlers nothing builds a document, so null is the normal result here and says
        // nothing about the parse; wellFormed carries that. The context does not free a document
        // it has returned, hence the separate call.
        if (document)
            xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * load.bytes.size()));
}

// The record rule in the parse, without the read.
void ruleParse(benchmark::State& state, const ScreenLoad& load)
{
    NoFields fields;
    for (auto _ : state) {
        // Same steps as visit(), but on the bytes already in memory. Divided by bareParse() on the
        // same bytes, this gives the "rule in parse" column: the cost of the handlers and of
        // applying the bindings.
        const RecordValues found = readBoundValues(load.bytes, load.bindings);
        applyBindings(found, load.bindings, fields);
        benchmark::DoNotOptimize(found.parse.status);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * load.bytes.size()));
}

// These function names are also lookup keys: RatioReporter files each time under them and
// printTable() asks for them as strings. A rename on one side only makes the table print "-".
void BM_SectionVisit(benchmark::State& state) { visit(state, section()); }
void BM_SectionRead(benchmark::State& state) { bareRead(state, section()); }
void BM_SectionParse(benchmark::State& state) { bareParse(state, section()); }
void BM_SectionRuleParse(benchmark::State& state) { ruleParse(state, section()); }
void BM_BridgeVisit(benchmark::State& state) { visit(state, bridge()); }
void BM_BridgeRead(benchmark::State& state) { bareRead(state, bridge()); }
void BM_BridgeParse(benchmark::State& state) { bareParse(state, bridge()); }
void BM_BridgeRuleParse(benchmark::State& state) { ruleParse(state, bridge()); }

// --- the same bridge work with other readers --------------------------------------------------
// Each keeps the record rule: per element, the trimmed non-empty texts counted across records,
// the one at the record index taken.

std::vector<std::string> elementNames(const ScreenLoad& load)
{
    // Keeps the order of the bindings, so slot i of each reader's result can be compared with
    // value i of the kiosk's.
    std::vector<std::string> names;
    for (const FieldBinding& binding : load.bindings)
        names.push_back(binding.element);
    return names;
}

// Counts values per element; done when every element has its value.
struct RecordCounter {
    // The other members take their sizes from names, not from the moved-from argument, which works
    // because names is declared, and so initialised, first.
    explicit RecordCounter(std::vector<std::string> elementNames, std::size_t index)
        : names(std::move(elementNames)), values(names.size()), seen(names.size(), 0), missing(names.size()),
          recordIndex(index)
    {
    }
    // The element's slot, or -1 when it is not bound or already has its value.
    int slotOf(std::string_view name) const
    {
        // The search stops at the first match, so the names must differ: a repeated name would
        // leave its second slot empty and done() would never hold. A filled slot answers -1, which
        // spares the caller from extracting text that is no longer wanted.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return values[i] ? -1 : static_cast<int>(i);
        return -1;
    }
    void text(int slot, std::string_view text)
    {
        // Trimming comes before the count, so an element holding only white space does not use up
        // an index.
        text = trimXmlSpace(text);
        if (slot < 0 || text.empty() || values[slot])
            return;
        // The old count is compared, so the index runs from 0. With recordIndex 3, the texts that
        // find seen at 0, 1 and 2 are only counted, and the fourth is kept.
        if (seen[slot]++ == recordIndex) {
            // Copied, because the view points into memory of the reader that may be gone when the
            // values are returned.
            values[slot] = std::string(text);
            // Drops once per slot at most, since a filled slot is turned away above; done() can
            // therefore compare with zero.
            --missing;
        }
    }
    bool done() const { return missing == 0; }

    // Must stay ahead of values, seen and missing, whose initialisers call names.size().
    std::vector<std::string> names;
    Values values;
    std::vector<std::size_t> seen;
    std::size_t missing;
    std::size_t recordIndex;
};

Values withDom(const std::string& bytes, const std::vector<std::string>& names, std::size_t recordIndex)
{
    RecordCounter counter(names, recordIndex);
    QDomDocument document;
    // fromRawData wraps the bytes without copying, so they must outlive the call. The whole
    // document is turned into a tree before the first record is looked at; done() shortens only
    // the walk that follows. A failed parse returns all slots empty.
    if (!document.setContent(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        return counter.values;
    const QString recordTag = QStringLiteral("inforuas");
    for (QDomElement record = document.documentElement().firstChildElement(recordTag);
         !record.isNull() && !counter.done(); record = record.nextSiblingElement(recordTag)) {
        for (QDomElement child = record.firstChildElement(); !child.isNull() && !counter.done();
             child = child.nextSiblingElement()) {
            const int slot = counter.slotOf(child.tagName().toStdString());
            // text() joins all the text below the child, nested elements included, and costs a
            // conversion from UTF-16, so it is called only for a slot still open.
            if (slot >= 0)
                counter.text(slot, child.text().toStdString());
        }
    }
    return counter.values;
}

Values withStreamReader(const std::string& bytes, const std::vector<std::string>& names, std::size_t recordIndex)
{
    RecordCounter counter(names, recordIndex);
    // Through a device it decodes 8 KB at a time; given the whole array it would decode all of it
    // before the first token, and stopping early would save nothing.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // The buffer keeps a pointer to data, and the reader one to the buffer, so the three must be
    // declared in this order to be destroyed in reverse.
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    int depth = 0;
    bool inRecord = false;
    // atEnd() also holds after a parse error, so malformed input ends the loop with the values
    // found up to that point.
    while (!counter.done() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // The root is at depth 1, a record at 2 and its fields at 3. inRecord is set anew at
            // each start on depth 2, so it needs no reset when a record ends.
            if (depth == 2) {
                inRecord = reader.name() == QLatin1String("inforuas");
            } else if (depth == 3 && inRecord) {
                const int slot = counter.slotOf(reader.name().toString().toStdString());
                if (slot >= 0) {
                    // IncludeChildElements takes in the text of nested elements; the default would
                    // raise an error on them.
                    counter.text(slot, reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
                    --depth; // readElementText consumed the end element
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return counter.values;
}

Values withLibxml2(const std::string& bytes, const std::vector<std::string>& names, std::size_t recordIndex)
{
    RecordCounter counter(names, recordIndex);
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    // The parser returns null for input that is not well formed, and all slots then stay empty.
    if (!document)
        return counter.values;
    const xmlNode* root = xmlDocGetRootElement(document);
    for (const xmlNode* record = root ? root->children : nullptr; record && !counter.done(); record = record->next) {
        // White space between records appears in the tree as text nodes, so the type is tested
        // before the name.
        if (record->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(record->name), "inforuas") != 0)
            continue;
        for (const xmlNode* child = record->children; child && !counter.done(); child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const int slot = counter.slotOf(reinterpret_cast<const char*>(child->name));
            // Only direct text and CDATA children are offered, each as a text of its own. The slot
            // is looked up once per child; if the first node fills it, text() ignores the rest.
            for (const xmlNode* text = child->children; slot >= 0 && text; text = text->next)
                if ((text->type == XML_TEXT_NODE || text->type == XML_CDATA_SECTION_NODE) && text->content)
                    counter.text(slot, reinterpret_cast<const char*>(text->content));
        }
    }
    // Can come before the return because the counter holds copies, not pointers into the tree.
    xmlFreeDoc(document);
    return counter.values;
}

// The reader is a template argument, so each instantiation calls one fixed function. The file is
// read inside the loop as in visit(), which keeps the times comparable.
template <Values (*reader)(const std::string&, const std::vector<std::string>&, std::size_t)>
void otherReader(benchmark::State& state)
{
    const ScreenLoad& load = bridge();
    const std::vector<std::string> names = elementNames(load);
    // One index serves all the names, since bridgeLoad() passes the index of a single row for all
    // its bindings. There must be at least one binding for front().
    const std::size_t recordIndex = load.bindings.front().recordIndex;
    for (auto _ : state) {
        const std::optional<std::string> text = readRegularFile(load.path);
        Values values = reader(*text, names, recordIndex);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * load.bytes.size()));
}

void BM_BridgeDom(benchmark::State& state) { otherReader<withDom>(state); }
void BM_BridgeStreamReader(benchmark::State& state) { otherReader<withStreamReader>(state); }
void BM_BridgeLibxml2(benchmark::State& state) { otherReader<withLibxml2>(state); }

// The other conforming parser, bare, namespaces on, as it was measured for the choice.
void BM_BridgeExpatParse(benchmark::State& state)
{
    const std::string& bytes = bridge().bytes;
    for (auto _ : state) {
        // The second argument is the character expat puts between a namespace URI and the local
        // name. A finished parser cannot take another document without a reset, so each iteration
        // makes its own.
        XML_Parser parser = XML_ParserCreateNS("UTF-8", '\n');
        // XML_TRUE marks this buffer as the last, so expat also checks that the document is
        // complete.
        const XML_Status status = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
        benchmark::DoNotOptimize(status);
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_BridgeMemcpy(benchmark::State& state)
{
    const std::string& bytes = bridge().bytes;
    // Allocated and filled ahead of the loop, so only the copy is timed and not the first touch of
    // new pages.
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed; otherwise it could drop copies
        // that the next iteration overwrites.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// What the kiosk adds to a tap that opens a screen: its visit record written anew (a new file renamed
// over the old, no flush), in a folder on the build's disk as the kiosk's is on its own.
void BM_VisitRecordWrite(benchmark::State& state)
{
    // mkdtemp replaces the six X characters in place, so the string must be writable; afterwards
    // it holds the real name, which open and rmdir use. The path is relative, so the folder
    // appears in the working directory.
    std::string made = "visit-record-XXXXXX";
    if (!::mkdtemp(made.data())) {
        // RatioReporter skips runs marked as failed, so the table shows "-" for this time.
        state.SkipWithError("cannot make a folder");
        return;
    }
    const int folder = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    VisitRecord record;
    for (auto _ : state) {
        // Changes the record before each write, so no two writes in a row carry the same counts.
        ++record.visits[2];
        if (!writeVisitRecord(folder, record))
            state.SkipWithError("cannot write the record");
    }
    ::unlinkat(folder, visitRecordFile, 0);
    ::close(folder);
    ::rmdir(made.c_str());
}

// In seconds: the library raises the iteration count until a benchmark has run about this long.
// The unit set below affects the console only, as RatioReporter converts to nanoseconds: 250 us
// becomes 250 / 1e6 * 1e9 = 250000.
constexpr double minTime = 0.3;
BENCHMARK(BM_VisitRecordWrite)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_SectionVisit)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_SectionRead)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_SectionParse)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_SectionRuleParse)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeVisit)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeRead)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeParse)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeRuleParse)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeDom)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeStreamReader)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeLibxml2)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeExpatParse)->Unit(benchmark::kMicrosecond)->MinTime(minTime);
BENCHMARK(BM_BridgeMemcpy)->Unit(benchmark::kMicrosecond)->MinTime(minTime);

// Every reader must give the kiosk's values, or its time says nothing.
bool sameWork()
{
    const ScreenLoad& load = bridge();
    if (section().bytes.empty() || load.bytes.empty()) {
        std::fprintf(stderr, "bench_record_rule: the sample content is missing under %s\n", contentFolder.c_str());
        return false;
    }
    // Built in binding order, like the names, since the results are compared position by position.
    std::vector<RecordQuery> queries;
    for (const FieldBinding& binding : load.bindings)
        queries.push_back({binding.recordTag, binding.element, binding.recordIndex});
    const std::size_t recordIndex = load.bindings.front().recordIndex;
    const RecordValues found = recordValues(load.bytes, queries);
    const Values& expected = found.values;
    const std::vector<std::string> names = elementNames(load);
    const struct {
        const char* name;
        Values values;
    } others[] = {{"QDomDocument", withDom(load.bytes, names, recordIndex)},
                  {"QXmlStreamReader", withStreamReader(load.bytes, names, recordIndex)},
                  {"libxml2", withLibxml2(load.bytes, names, recordIndex)}};
    // A kiosk value that is missing counts as a failure too; otherwise readers that all found
    // nothing would agree.
    bool same = found.parse.parsed() &&
                std::all_of(expected.begin(), expected.end(), [](const auto& v) { return v.has_value(); });
    for (const auto& other : others) {
        if (other.values != expected) {
            std::fprintf(stderr, "bench_record_rule: %s gives other values than the kiosk\n", other.name);
            // The loop goes on after a mismatch, so one run names each reader that disagrees.
            same = false;
        }
    }
    return same;
}

// A ratio is the first time over the second: a visit of 300 us against a parse of 200 us prints
// 1.50. Benchmarks left out by a filter have no time and print "-". The sheet codes, file names,
// field counts and record index in the labels are plain text, so they must be changed by hand
// along with sectionLoad() and bridgeLoad().
void printTable(const RatioReporter& r)
{
    std::printf("\nRatios (real time)\n");
    std::printf("  %-48s %10s %10s %10s %14s\n", "", "visit", "x parse", "x read", "rule in parse");
    std::printf("  %-48s %10s %10s %10s %14s\n", "section info 0041A, LINMETRO.xml, 16 fields",
                formatTime(r.nanoseconds("BM_SectionVisit")).c_str(),
                formatRatio(r.ratio("BM_SectionVisit", "BM_SectionParse")).c_str(),
                formatRatio(r.ratio("BM_SectionVisit", "BM_SectionRead")).c_str(),
                formatRatio(r.ratio("BM_SectionRuleParse", "BM_SectionParse")).c_str());
    std::printf("  %-48s %10s %10s %10s %14s\n", "bridge info 001006, DATAJEMBATAN.xml, 19 fields",
                formatTime(r.nanoseconds("BM_BridgeVisit")).c_str(),
                formatRatio(r.ratio("BM_BridgeVisit", "BM_BridgeParse")).c_str(),
                formatRatio(r.ratio("BM_BridgeVisit", "BM_BridgeRead")).c_str(),
                formatRatio(r.ratio("BM_BridgeRuleParse", "BM_BridgeParse")).c_str());
    std::printf("\nThe visit record written at a tap that opens a screen: %s, %s x the section sheet's data work\n",
                formatTime(r.nanoseconds("BM_VisitRecordWrite")).c_str(),
                formatRatio(r.ratio("BM_VisitRecordWrite", "BM_SectionVisit")).c_str());

    std::printf("\nThe bridge visit (read, parse, 19 values at record index 3) by reader\n");
    std::printf("  %-40s %12s %14s %10s\n", "", "per visit", "x the kiosk", "x read");
    const struct {
        const char* what;
        const char* name;
    } rows[] = {
        {"kiosk: libxml2 SAX + record rule", "BM_BridgeVisit"},
        {"QDomDocument", "BM_BridgeDom"},
        {"QXmlStreamReader, stops after record 3", "BM_BridgeStreamReader"},
        {"libxml2 tree", "BM_BridgeLibxml2"},
        {"bare libxml2 SAX parse, no read", "BM_BridgeParse"},
        {"bare expat parse, no read", "BM_BridgeExpatParse"},
        {"floor: bare read", "BM_BridgeRead"},
        {"floor: memcpy of the bytes", "BM_BridgeMemcpy"},
    };
    for (const auto& row : rows)
        std::printf("  %-40s %12s %14s %10s\n", row.what, formatTime(r.nanoseconds(row.name)).c_str(),
                    formatRatio(r.ratio(row.name, "BM_BridgeVisit")).c_str(),
                    formatRatio(r.ratio(row.name, "BM_BridgeRead")).c_str());
}

} // namespace
} // namespace roadkiosk::bench

int main(int argc, char** argv)
{
    using namespace roadkiosk::bench;
    xmlInitParser();
    // Removes the flags it knows from argv, so whatever remains is unknown and ends the program
    // with 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // Has to come before the run: it loads the shared bytes outside the timing and stops with 1
    // when the readers disagree.
    if (!sameWork())
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printTable(reporter);
    benchmark::Shutdown();
    // Frees libxml2's global state, so it must follow the last parse.
    xmlCleanupParser();
    return 0;
}
