#pragma once

#include "ornframework/Utilities/Text/StringFwd.h"

#include <compare>
#include <cstdint>
#include <string_view>

namespace Orn {

/// Names a kind of notification. A small value that stays valid for the life of the process; pass it by value.
/// Declare each known id once, beside the class that raises it:
///
///     inline constexpr NotificationId kNidIdle{L"NID_IDLE"};
///
/// A name that is read at run time gives its id through `GetNotificationID`. Equal names, case included, make equal
/// ids whichever way they were made. The order of ids suits a map's key and means nothing else.
class NotificationId {
public:
    /// No id.
    constexpr NotificationId() = default;
    consteval explicit NotificationId(const wchar_t* name) : NotificationId(name, Hash(name)) {}

    /// Empty for no id.
    constexpr const wchar_t* GetName() const { return mName; }

    constexpr explicit operator bool() const { return *mName != L'\0'; }

    constexpr bool operator==(const NotificationId& other) const { return std::is_eq(*this <=> other); }

    constexpr std::strong_ordering operator<=>(const NotificationId& other) const {
        if (mHash != other.mHash)
            return mHash <=> other.mHash;
        if (!std::is_constant_evaluated() && mName == other.mName)
            return std::strong_ordering::equal;
        return std::wstring_view(mName) <=> std::wstring_view(other.mName);
    }

private:
    friend NotificationId GetNotificationID(const wchar_t* name);

    constexpr NotificationId(const wchar_t* name, uint32_t hash) : mName(name), mHash(hash) {}

    /// FNV-1a.
    static constexpr uint32_t Hash(std::wstring_view name) {
        constexpr uint32_t kOffsetBasis = 2166136261;
        constexpr uint32_t kPrime = 16777619;
        uint32_t hash = kOffsetBasis;
        for (const wchar_t unit : name)
            hash = (hash ^ unit) * kPrime;
        return hash;
    }

    const wchar_t* mName = L"";
    uint32_t mHash = Hash(L"");
};

/// Any thread. The name is kept until the process ends. A null or empty name gives no id.
NotificationId GetNotificationID(const wchar_t* name);
NotificationId GetNotificationID(const String& name);

/// Empty for no id.
String GetNotificationName(NotificationId id);

} // namespace Orn
