#include "ornframework/Controls/ListParams.h"

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

String LIndexedDataParam::ToString() const {
    return String::Format(L"LIndexedDataParam: Index = %d, Data = ", mIndex) + (mData ? mData->ToString() : String());
}

String LIndexedDataWithValueParam::ToString() const {
    return LIndexedDataParam::ToString() + String::Format(L" Value = %lf", mValue);
}

} // namespace Orn
