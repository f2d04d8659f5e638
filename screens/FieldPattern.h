#pragma once

#include "content/FieldBinding.h"
#include "nav/StagePort.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// A row of a family's field table: the field id is `before` + the screen's code + `after`; the
// caption names the field on the screen and to a screen reader.
struct FieldPattern {
    std::string_view before;
    std::string_view after;
    std::string_view element;
    std::string_view caption;
};

inline std::string fieldId(const FieldPattern& pattern, std::string_view code)
{
    std::string id(pattern.before);
    id += code;
    id += pattern.after;
    return id;
}

inline std::vector<FieldBinding> bindingsFor(std::span<const FieldPattern> fields, std::string_view code,
                                             std::string_view recordTag, std::size_t recordIndex)
{
    std::vector<FieldBinding> bindings;
    bindings.reserve(fields.size());
    for (const FieldPattern& field : fields)
        bindings.push_back({fieldId(field, code), std::string(recordTag), std::string(field.element), recordIndex});
    return bindings;
}

// The screen content's "fields": where each element's value goes, by the id and caption it shows.
inline ContentProperty fieldsProperty(std::initializer_list<std::span<const FieldPattern>> tables, std::string_view code)
{
    std::vector<ContentRecord> records;
    for (std::span<const FieldPattern> fields : tables)
        for (const FieldPattern& field : fields)
            records.push_back({{"element", std::string(field.element)},
                               {"id", fieldId(field, code)},
                               {"caption", std::string(field.caption)}});
    return {"fields", std::move(records)};
}

// Concatenates an id from its parts, as the control tables write them ("BTFT4" + "001").
inline std::string idOf(std::string_view a, std::string_view b, std::string_view c = {})
{
    std::string id(a);
    id += b;
    id += c;
    return id;
}

} // namespace roadkiosk
