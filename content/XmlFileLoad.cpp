/*
 * Fills screen fields from XML data files, tying each load to the visit that started it.
 * startXmlFileLoad records the load and asks the reader for the file; readBoundValues turns the
 * text into one value per binding; complete takes the load off the list and applies the values if
 * its visit is still current. Loads are matched to their completions by request number.
 */
#include "content/XmlFileLoad.h"

#include "content/RecordRule.h"

#include <algorithm>

namespace roadkiosk {

RecordValues readBoundValues(std::string_view text, std::span<const FieldBinding> bindings)
{
    std::vector<RecordQuery> queries;
    queries.reserve(bindings.size());
    for (const FieldBinding& binding : bindings)
        queries.push_back({binding.recordTag, binding.element, binding.recordIndex});
    RecordValues found = recordValues(text, queries);
    for (std::optional<std::string>& value : found.values) {
        if (!value || value->size() <= fieldValueLimit)
            continue;
        // The byte at end is the first one dropped; while it continues a character, the cut moves
        // back. A three-byte character starting at limit - 1 is therefore dropped whole. The size
        // check above keeps the index in range.
        std::size_t end = fieldValueLimit;
        while (end > 0 && (static_cast<unsigned char>((*value)[end]) & 0xC0) == 0x80)
            --end; // not inside a UTF-8 sequence
        value->resize(end);
    }
    return found;
}

void applyBindings(const RecordValues& found, std::span<const FieldBinding> bindings, FieldTexts& fields)
{
    if (!found.parse.parsed())
        return;
    // Values are matched to bindings by place; a reader that gave another count is not trusted.
    if (found.values.size() != bindings.size())
        return;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (found.values[i])
            fields.setFieldText(bindings[i].fieldId, *found.values[i]);
}

void XmlFileLoads::startXmlFileLoad(RequestId request, std::string filePath, std::vector<FieldBinding> bindings,
                                    VisitNumber visit)
{
    // The load is stored before the read is asked for, so its completion can find it. Starting a
    // request number again replaces its earlier load.
    const std::string& path =
        loads_.insert_or_assign(request, XmlFileLoad{std::move(filePath), std::move(bindings), visit})
            .first->second.filePath;
    reader_.readFile(request, path, loads_.at(request).bindings);
}

LoadState XmlFileLoads::complete(RequestId request, const RecordValues& values, VisitNumber currentVisit,
                                 FieldTexts& fields)
{
    const auto found = loads_.find(request);
    if (found == loads_.end())
        return LoadState::Dropped;
    // Taken out before any check, so every outcome ends the load and a second completion of the
    // same request is Dropped.
    const XmlFileLoad load = std::move(found->second);
    loads_.erase(found);
    if (load.visit != currentVisit)
        return LoadState::Dropped;
    // The same conditions under which applyBindings does nothing, so Bound is not reported for
    // values it would refuse. A binding without a value still counts as Bound.
    if (!values.parse.parsed() || values.values.size() != load.bindings.size())
        return LoadState::Failed;
    applyBindings(values, load.bindings, fields);
    return LoadState::Bound;
}

std::vector<XmlFileLoad> XmlFileLoads::inProgress() const
{
    std::vector<std::pair<RequestId, const XmlFileLoad*>> ordered;
    for (const auto& [request, load] : loads_)
        ordered.emplace_back(request, &load);
    // The map has no order of its own; request numbers are unique keys, so they alone decide the
    // sort.
    std::sort(ordered.begin(), ordered.end());
    std::vector<XmlFileLoad> loads;
    for (const auto& entry : ordered)
        loads.push_back(*entry.second);
    return loads;
}

void XmlFileLoads::forgetVisitsBefore(VisitNumber visit)
{
    // The given visit itself is kept: with 5, loads of visits 3 and 4 go and those of 5 stay.
    std::erase_if(loads_, [visit](const auto& entry) { return entry.second.visit < visit; });
}

} // namespace roadkiosk
