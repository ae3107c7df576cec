#pragma once

#include "ornframework/Utilities/Storage/Buffer.h"
#include "ornframework/Utilities/Text/StringT.h"
#include "ornframework/Utilities/Values/Variant.h"

namespace Orn {

/// A variant that can be shown as text, and that parses a held text when it is asked for a number.
class VariantEx : public Variant, public IStringable {
public:
    constexpr VariantEx() = default;
    VariantEx(const Variant& other) { Assign(other); }
    VariantEx(const VariantEx& other) : VariantEx(static_cast<const Variant&>(other)) {}
    VariantEx& operator=(const VariantEx& other);
    ~VariantEx() { Clear(); }

    void* Destroy(uint32_t flags) override;

    /// A text is true only when it is "True" in any case, so "1" is false; as a number it is the decimal number that
    /// it begins with, or 0.
    bool ToBool() const override;
    int8_t ToInt8() const override;
    int16_t ToInt16() const override;
    int32_t ToInt32() const override;
    int64_t ToInt64() const override;
    uint16_t ToUInt16() const override;
    uint32_t ToUInt32() const override;
    uint64_t ToUInt64() const override;
    float ToFloat() const override;
    double ToDouble() const override;

    /// As `ToString`, with the items of an array indented for an array that is nested `level` deep.
    virtual String ToText(uint32_t level) const;

    /// An array is a list with one item a line. Any other block shows its address.
    String ToString() const override;

    using Variant::SetString;
    VariantKind SetString(const StringA& text) { return SetString(text.GetText()); }

    Result Deserialize(const void* record, uint32_t available) {
        return Variant::Deserialize(*this, record, available);
    }

protected:
    void* AllocateStorage(uint32_t size) override;
    void FreeStorage(void* block) override;

private:
    bool HoldsText() const { return GetKind() == VariantKind::Text; }

    RCPtr<LIBuffer> mStorage;
};

extern const VariantEx EmptyVariant;

} // namespace Orn
