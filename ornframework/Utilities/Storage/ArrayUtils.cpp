#include "ornframework/Utilities/Storage/ArrayUtils.h"

#include "ornframework/ObjectBase/Exception.h"

#include <new>
#include <numeric>
#include <stdexcept>

namespace Orn {

namespace {

/// `line` is the number that the text gives, not a place in any file here.
void CheckRange(uint32_t itemCount, uint32_t start, uint32_t count, const char* function, int line) {
    if (uint64_t{start} + count > itemCount)
        Throw<std::out_of_range>({function, R"(ornframework\utilities\Storage/ArrayUtils)", line});
}

} // namespace

void ArrayUtils::CheckSortRange(uint32_t itemCount, uint32_t start, uint32_t count) {
    CheckRange(itemCount, start, count, "Orn::ArrayUtils::Sort", 254);
}

void ArrayUtils::ListIndices(IArray<uint32_t>& indices, uint32_t itemCount, uint32_t start, uint32_t count) {
    CheckRange(itemCount, start, count, "Orn::ArrayUtils::SortIndecies", 266);
    if (Failed(indices.SetCount(count)))
        throw std::bad_alloc();
    std::iota(indices.begin(), indices.end(), start);
}

} // namespace Orn
