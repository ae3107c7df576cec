#include "ornframework/Utilities/Storage/RCPtrQueue.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/TypeName.h"

namespace Orn::Detail {

void ThrowQueueIsEmpty(const std::type_info& item, int initialCapacity) {
    const std::string function =
        "Orn::RCPtrQueue<" + TypeName(item) + "," + std::to_string(initialCapacity) + ">::Dequeue";
    // The line number is the text's own, not a place in this file.
    Throw<std::runtime_error>({function, R"(utilities\Storage/RCPtrQueue)", 104});
}

} // namespace Orn::Detail
