#pragma once

#include "content/FieldBinding.h"
#include "content/FieldTexts.h"
#include "content/FileReader.h"
#include "content/RequestId.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace roadkiosk {

struct RecordValues; // content/RecordRule.h, which only the readers of values need

enum class LoadState { Reading, Bound, Failed, Dropped };

// One data file read for one screen visit.
struct XmlFileLoad {
    std::string filePath;
    std::vector<FieldBinding> bindings;
    VisitNumber visit = 0;
    LoadState state = LoadState::Reading;
};

// A value reaches its field whole up to this many bytes, far more than any field's box shows (the
// screen reader and the tool still get all of a long one); a longer one is cut before a character,
// so that no file makes the interface thread convert and hold tens of megabytes of one text.
inline constexpr std::size_t fieldValueLimit = 1024 * 1024;

// The values of the bindings by the record rule, one per binding, in one parse of the text, each
// within fieldValueLimit: the work of the reading thread.
RecordValues readBoundValues(std::string_view text, std::span<const FieldBinding> bindings);

// Only when the text parsed, applies the bindings in their order. A binding that finds no value
// leaves its field as the screen content placed it; the bindings after it are still applied.
void applyBindings(const RecordValues& found, std::span<const FieldBinding> bindings, FieldTexts& fields);

// The loads of the current visit that are still reading. Loads of an ended visit are forgotten,
// so their late completions are dropped.
class XmlFileLoads {
public:
    explicit XmlFileLoads(FileReader& reader) : reader_(reader) {}

    void startXmlFileLoad(RequestId request, std::string filePath, std::vector<FieldBinding> bindings,
                          VisitNumber visit);
    LoadState complete(RequestId request, const RecordValues& values, VisitNumber currentVisit, FieldTexts& fields);
    void forgetVisitsBefore(VisitNumber visit);
    // The loads still reading, in the order they were started.
    std::vector<XmlFileLoad> inProgress() const;

private:
    FileReader& reader_;
    std::unordered_map<RequestId, XmlFileLoad> loads_;
};

} // namespace roadkiosk
