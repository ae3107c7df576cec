#pragma once

#include "ornframework/Utilities/Storage/ArrayInterfaces.h"

#include <algorithm>

namespace Orn {

/// Sorts over contiguous arrays. Neither is stable. A range past the end throws "Out of Range".
class ArrayUtils {
public:
    /// Fewer than two items are left alone, wherever they are said to lie.
    template <class Items, class Less> static void Sort(Items& array, uint32_t start, uint32_t count, Less less) {
        if (count < 2)
            return;
        CheckSortRange(array.GetCount(), start, count);
        const auto first = array.GetData() + start;
        std::sort(first, first + count, less);
    }

    /// Fills `indices` with the range's indices into `values`, ordered by `less`, which compares two indices.
    template <class Items, class Less>
    static void SortIndecies(IArray<uint32_t>& indices, const Items& values, uint32_t start, uint32_t count,
                             Less less) {
        ListIndices(indices, values.GetCount(), start, count);
        std::sort(indices.begin(), indices.end(), less);
    }

private:
    static void CheckSortRange(uint32_t itemCount, uint32_t start, uint32_t count);
    static void ListIndices(IArray<uint32_t>& indices, uint32_t itemCount, uint32_t start, uint32_t count);
};

} // namespace Orn
