#pragma once

#include "nav/ScreenCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk::testing {

// What the timeline hands to the screen content of a label, as the stage receives it.
inline ScreenContent contentOf(const ScreenCatalogue& catalogue, std::string_view label)
{
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue.at(i).label == label && catalogue.at(i).setup)
            return catalogue.at(i).content;
    ADD_FAILURE() << "no screen " << label;
    return {};
}

// One property of the content by name; a missing one, or one of another kind, fails the test.
template <typename Value>
Value propertyOf(const ScreenContent& content, std::string_view name)
{
    for (const ContentProperty& property : content.properties)
        if (property.name == name) {
            if (const auto* value = std::get_if<Value>(&property.value))
                return *value;
            ADD_FAILURE() << content.component << "." << name << " is of another kind";
            return {};
        }
    ADD_FAILURE() << content.component << " has no " << name;
    return {};
}

inline std::string textOf(const ScreenContent& content, std::string_view name)
{
    return propertyOf<std::string>(content, name);
}
inline std::vector<ContentRecord> recordsOf(const ScreenContent& content, std::string_view name)
{
    return propertyOf<std::vector<ContentRecord>>(content, name);
}

} // namespace roadkiosk::testing
