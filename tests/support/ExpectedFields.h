#pragma once

#include "content/RecordRule.h"
#include "screens/Timeline.h"
#include "tests/support/Kiosk.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace roadkiosk::testing {

// What a field of a position may show besides its content's own text: the value its binding's
// record rule gives for the file. The bindings come from the golden bindings table, written from
// the screens' tables by a reader of its own, not from the setups under test.
class ExpectedFields {
public:
    // `files` are the texts the kiosk reads; a path without one never completes.
    explicit ExpectedFields(const std::map<std::string, std::string>& files,
                            const std::string& bindingsTable = ROADKIOSK_GOLDEN_BINDINGS)
    {
        for (const auto& [path, text] : files)
            if (parseXml(text).parsed())
                documents_.emplace(path, text);
        std::ifstream table(bindingsTable);
        if (!table)
            throw std::runtime_error("cannot read " + bindingsTable);
        for (std::string line; std::getline(table, line);) {
            std::istringstream cells(line);
            std::string label, scene, fieldId, index;
            Binding binding;
            if (std::getline(cells, label, '\t') && std::getline(cells, scene, '\t') && std::getline(cells, fieldId, '\t') &&
                std::getline(cells, binding.file, '\t') && std::getline(cells, binding.recordTag, '\t') &&
                std::getline(cells, binding.element, '\t') && std::getline(cells, index))
                binding.recordIndex = std::stoul(index);
            else
                throw std::runtime_error("a line of " + bindingsTable + " lacks a cell: " + line);
            screens_[{label, scene}].emplace(fieldId, binding);
        }
    }

    struct Expected {
        bool bound = false;                 // the field has a binding on this position
        bool readable = false;              // its file parses
        std::optional<std::string> value;   // the record rule's value
    };

    // For `position` counted from 1, as the navigator counts.
    Expected of(std::size_t position, const std::string& fieldId) const
    {
        const Position& shown = catalogue_.at(position - 1);
        const auto screen = screens_.find({shown.label, shown.scene});
        if (screen == screens_.end())
            return {};
        const auto bound = screen->second.find(fieldId);
        if (bound == screen->second.end())
            return {};
        const Binding& binding = bound->second;
        const auto document = documents_.find(binding.file);
        if (document == documents_.end())
            return {true, false, std::nullopt};
        return {true, true, recordValue(document->second, binding.recordTag, binding.element, binding.recordIndex)};
    }

private:
    struct Binding {
        std::string file, recordTag, element;
        std::size_t recordIndex = 0;
    };
    std::map<std::string, std::string> documents_; // the texts that parse
    ScreenCatalogue catalogue_ = buildTimeline(testWebsite);
    std::map<std::pair<std::string, std::string>, std::map<std::string, Binding>> screens_;
};

} // namespace roadkiosk::testing
