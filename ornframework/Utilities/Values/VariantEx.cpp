#include "ornframework/Utilities/Values/VariantEx.h"

#include <cstdlib>
#include <new>
#include <string>

namespace Orn {
namespace {

constexpr size_t kIndentPerLevel = 2;

// A record from outside may nest without end, and each level costs a stack frame and a copy of all that it holds.
constexpr uint32_t kMostListedLevels = 32;

} // namespace

constinit const VariantEx EmptyVariant;

VariantEx& VariantEx::operator=(const VariantEx& other) {
    Assign(other);
    return *this;
}

void* VariantEx::Destroy(uint32_t flags) {
    return DestroyAs(this, flags);
}

bool VariantEx::ToBool() const {
    return HoldsText() ? ToString().EqualsNoCase(L"True") : Variant::ToBool();
}

int8_t VariantEx::ToInt8() const {
    return HoldsText() ? static_cast<int8_t>(ToInt32()) : Variant::ToInt8();
}

int16_t VariantEx::ToInt16() const {
    return static_cast<int16_t>(ToInt32());
}

int32_t VariantEx::ToInt32() const {
    return HoldsText() ? ToString().ToInt() : Variant::ToInt32();
}

int64_t VariantEx::ToInt64() const {
    return HoldsText() ? _atoi64(ToString().ToNarrow().GetText()) : Variant::ToInt64();
}

uint16_t VariantEx::ToUInt16() const {
    return HoldsText() ? static_cast<uint16_t>(ToInt32()) : Variant::ToUInt16();
}

uint32_t VariantEx::ToUInt32() const {
    return HoldsText() ? static_cast<uint32_t>(ToInt64()) : Variant::ToUInt32();
}

uint64_t VariantEx::ToUInt64() const {
    return HoldsText() ? static_cast<uint64_t>(ToInt64()) : Variant::ToUInt64();
}

float VariantEx::ToFloat() const {
    return HoldsText() ? static_cast<float>(ToDouble()) : Variant::ToFloat();
}

double VariantEx::ToDouble() const {
    return HoldsText() ? ToString().ToDouble() : Variant::ToDouble();
}

String VariantEx::ToText(uint32_t level) const {
    if (!IsArray())
        return ToString();
    Array<VariantEx> items;
    GetArray(items);
    if (items.IsEmpty())
        return L"<empty array>";

    String text = String::Format(L"array(%u):", items.GetCount());
    if (level >= kMostListedLevels)
        return text + L" ...";

    const String indent(std::wstring((level + 1) * kIndentPerLevel, L' '));
    for (uint32_t index = 0; index < items.GetCount(); ++index)
        text += L"\n" + indent + String::Format(L"[%u] ", index) + items[index].ToText(level + 1);
    return text;
}

String VariantEx::ToString() const {
    switch (GetKind()) {
    case VariantKind::Empty:
        return L"<empty>";
    case VariantKind::Bool:
        return ToBool() ? L"true" : L"false";
    case VariantKind::Int8:
    case VariantKind::UInt8:
    case VariantKind::Int16:
    case VariantKind::UInt16:
    case VariantKind::Int32:
    case VariantKind::UInt32:
    case VariantKind::Int64:
        return String::Format(L"%I64d", ToInt64());
    case VariantKind::Float:
    case VariantKind::Double:
        return String::FromDouble(ToDouble());
    case VariantKind::UInt64:
    case VariantKind::Reference:
    case VariantKind::OpaqueReference:
    case VariantKind::Bytes:
        return String::Format(L"%I64X", GetRawValue());
    case VariantKind::Text:
        return String(std::string_view(GetString(), GetByteSize()));
    case VariantKind::Array:
        return ToText(0);
    }
    return {};
}

void* VariantEx::AllocateStorage(uint32_t size) {
    try {
        mStorage = LBufferT<1, 0>::Create(size);
        return mStorage->GetData();
    } catch (const std::bad_alloc&) {
        // The caller may be the client library.
        return nullptr;
    }
}

void VariantEx::FreeStorage(void* block) {
    if (block)
        mStorage = nullptr;
}

} // namespace Orn
