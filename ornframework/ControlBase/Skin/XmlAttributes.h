#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace Orn {

/// The attributes of one start tag, read as the value kinds of the skin format. Each getter gives nothing for an
/// attribute that is absent. A view of the parser's memory: valid only while the tag is being handled.
class XmlAttributes {
public:
    /// UTF-8 names and values in turn, up to a null name.
    explicit XmlAttributes(const char* const* pairs) : mPairs(pairs) {}

    /// Only the attributes that begin with `prefix`, under the rest of their names.
    XmlAttributes WithPrefix(std::string_view prefix) const;

    /// The value as it stands, in UTF-8, or null.
    const char* Find(std::string_view name) const;

    std::optional<String> GetText(std::string_view name) const;
    /// True for exactly "True".
    std::optional<bool> GetFlag(std::string_view name) const;
    /// The leading decimal number, or 0.
    std::optional<float> GetReal(std::string_view name) const;
    std::optional<int32_t> GetWhole(std::string_view name) const;
    /// Like `GetWhole`, or "0x" and hexadecimal digits, of which the first four count.
    std::optional<int32_t> GetInteger(std::string_view name) const;

    /// Nothing also for a value that is none of the keywords.
    template <class T>
    std::optional<T> GetKeyword(std::string_view name,
                                std::initializer_list<std::pair<std::string_view, T>> keywords) const {
        if (const char* const value = Find(name))
            for (const auto& [keyword, meaning] : keywords)
                if (keyword == value)
                    return meaning;
        return std::nullopt;
    }

private:
    const char* const* mPairs;
    std::string_view mPrefix;
};

} // namespace Orn
