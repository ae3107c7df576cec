#include "ornframework/ObjectBase/RCPtr.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/TypeName.h"

namespace Orn {

void Detail::ThrowCopyIsNotA(const std::type_info& held, const std::type_info& stored) {
    const std::string heldName = TypeName(held);
    std::string function = "Orn::ConstRCPtr<" + heldName + "," + TypeName(stored);
    function += function.ends_with('>') ? " >::Unshare" : ">::Unshare";
    // The line number is the text's own, not a place in this file.
    Throw<std::logic_error>({function, R"(ornframework\objectbase\RefCountedObject)", 423}, heldName);
}

} // namespace Orn
