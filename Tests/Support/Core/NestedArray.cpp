#include "Tests/Support/Core/NestedArray.h"

#include <span>
#include <vector>

namespace Orn::Testing {

Variant MakeNestedArray(uint32_t depth, const Variant& innermost) {
    // A record begins with its size, header included, the format of the record and the kind of its value.
    constexpr auto kHeaderSize = static_cast<uint32_t>(3 * sizeof(uint32_t));
    constexpr uint32_t kRecordFormat = 1;

    Variant single;
    single.SetArray({&innermost, 1});
    const Variant::ByteSpan inner = single.GetRecords();
    // The headers of the arrays below the outermost, from the outside in.
    std::vector<uint32_t> headers;
    for (uint32_t level = 1; level < depth; ++level)
        headers.insert(headers.end(), {kHeaderSize * (depth - level) + static_cast<uint32_t>(inner.size()),
                                       kRecordFormat, static_cast<uint32_t>(VariantKind::Array)});
    const Variant::ByteSpan pieces[] = {std::as_bytes(std::span(headers)), inner};
    Variant nested;
    nested.SetRecords(pieces);
    return nested;
}

} // namespace Orn::Testing
