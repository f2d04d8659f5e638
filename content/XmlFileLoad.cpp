#include "content/XmlFileLoad.h"

#include <algorithm>
#include <optional>

namespace roadkiosk {

void applyBindings(const XmlDocument& document, std::span<const FieldBinding> bindings, FieldTexts& fields)
{
    if (bindings.empty())
        return;
    std::vector<std::optional<std::string>> values;
    const bool oneRecord = std::all_of(bindings.begin(), bindings.end(), [&](const FieldBinding& b) {
        return b.recordTag == bindings.front().recordTag && b.recordIndex == bindings.front().recordIndex;
    });
    if (oneRecord) {
        std::vector<std::string_view> elements;
        elements.reserve(bindings.size());
        for (const FieldBinding& binding : bindings)
            elements.emplace_back(binding.element);
        values = recordValues(document, bindings.front().recordTag, elements, bindings.front().recordIndex);
    } else {
        for (const FieldBinding& binding : bindings)
            values.push_back(recordValue(document, binding.recordTag, binding.element, binding.recordIndex));
    }
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (values[i])
            fields.setFieldText(bindings[i].fieldId, *values[i]);
}

void XmlFileLoads::startXmlFileLoad(RequestId request, std::string filePath, std::vector<FieldBinding> bindings,
                                    VisitNumber visit)
{
    const std::string& path =
        loads_.insert_or_assign(request, XmlFileLoad{std::move(filePath), std::move(bindings), visit})
            .first->second.filePath;
    reader_.readFile(request, path);
}

LoadState XmlFileLoads::complete(RequestId request, std::string_view text, VisitNumber currentVisit,
                                 FieldTexts& fields)
{
    const auto found = loads_.find(request);
    if (found == loads_.end())
        return LoadState::Dropped;
    const XmlFileLoad load = std::move(found->second);
    loads_.erase(found);
    if (load.visit != currentVisit)
        return LoadState::Dropped;
    const std::optional<XmlDocument> document = XmlDocument::parse(text);
    if (!document)
        return LoadState::Failed;
    applyBindings(*document, load.bindings, fields);
    return LoadState::Bound;
}

std::vector<XmlFileLoad> XmlFileLoads::inProgress() const
{
    std::vector<std::pair<RequestId, const XmlFileLoad*>> ordered;
    for (const auto& [request, load] : loads_)
        ordered.emplace_back(request, &load);
    std::sort(ordered.begin(), ordered.end());
    std::vector<XmlFileLoad> loads;
    for (const auto& entry : ordered)
        loads.push_back(*entry.second);
    return loads;
}

void XmlFileLoads::forgetVisitsBefore(VisitNumber visit)
{
    std::erase_if(loads_, [visit](const auto& entry) { return entry.second.visit < visit; });
}

} // namespace roadkiosk
