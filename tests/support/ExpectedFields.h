#pragma once

#include "app/Timeline.h"
#include "content/RecordRule.h"
#include "tests/support/FakeStage.h"
#include "tests/support/Kiosk.h"

#include <map>
#include <optional>
#include <string>

namespace roadkiosk::testing {

// What a field of a position may show besides its content's own text: the value its binding's
// record rule gives for the file. The same setups, run on a fake stage, tell the bindings.
class ExpectedFields {
public:
    // `files` are the texts the kiosk reads; a path without one never completes.
    explicit ExpectedFields(const std::map<std::string, std::string>& files)
    {
        for (const auto& [path, text] : files)
            if (parseXml(text).parsed())
                documents_.emplace(path, text);
    }

    struct Expected {
        bool bound = false;                 // the field has a binding on this position
        bool readable = false;              // its file parses
        std::optional<std::string> value;   // the record rule's value
    };

    // For `position` counted from 1, as the navigator counts.
    Expected of(std::size_t position, const std::string& fieldId)
    {
        if (position != position_) {
            position_ = position;
            bindings_.clear();
            scratch_.navigator.enterPosition(position - 1);
            for (const XmlFileLoad& load : scratch_.navigator.loadsReading())
                for (const FieldBinding& binding : load.bindings)
                    bindings_.insert_or_assign(binding.fieldId, std::pair{load.filePath, binding});
        }
        const auto bound = bindings_.find(fieldId);
        if (bound == bindings_.end())
            return {};
        const auto& [path, binding] = bound->second;
        const auto document = documents_.find(path);
        if (document == documents_.end())
            return {true, false, std::nullopt};
        return {true, true, recordValue(document->second, binding.recordTag, binding.element, binding.recordIndex)};
    }

private:
    std::map<std::string, std::string> documents_; // the texts that parse
    Kiosk scratch_;
    std::size_t position_ = 0;
    std::map<std::string, std::pair<std::string, FieldBinding>> bindings_;
};

} // namespace roadkiosk::testing
