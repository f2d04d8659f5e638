#include "content/XmlFileLoad.h"

#include <algorithm>

namespace roadkiosk {

XmlParseResult applyBindings(std::string_view text, std::span<const FieldBinding> bindings, FieldTexts& fields)
{
    std::vector<RecordQuery> queries;
    queries.reserve(bindings.size());
    for (const FieldBinding& binding : bindings)
        queries.push_back({binding.recordTag, binding.element, binding.recordIndex});
    RecordValues found = recordValues(text, queries);
    if (!found.parse.parsed())
        return std::move(found.parse);
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (found.values[i])
            fields.setFieldText(bindings[i].fieldId, *found.values[i]);
    return std::move(found.parse);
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
    return applyBindings(text, load.bindings, fields).parsed() ? LoadState::Bound : LoadState::Failed;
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
