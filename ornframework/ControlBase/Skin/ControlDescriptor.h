#pragma once

#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"
#include "ornframework/ControlBase/Skin/SkinDescriptor.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

class LControl;
struct LControlDescriptor;

/// Makes and completely builds one control of a class. `parent` is null for a top-level control.
using ControlCreateFunction = RCPtr<LControl> (*)(const RCPtr<LControl>& parent,
                                                  const RCPtr<LControlDescriptor>& descriptor);

/// One control of a skin, or the root of a skin set.
struct LControlDescriptor : virtual LRefCountedObject {
    LControlDescriptor(String controlClass, String controlName, LControlDescriptor* parentDescriptor = nullptr);

    /// Answers the new child's index.
    Result AddSubControl(RCPtr<LControlDescriptor> child);

    /// The last child of that name, or null.
    const RCPtr<LControlDescriptor>& FindSubControl(const String& childName) const;

    /// A descriptor that shares everything with this one. An empty `newName` keeps the name.
    RCPtr<LControlDescriptor> Copy(const String& newName) const;

    String className;
    String name;
    /// Not owned. Null for the root of a skin set.
    LControlDescriptor* parent;
    /// A control's children are in layout order, the top-level controls of a skin set in document order.
    RCPtrArray<LControlDescriptor> children;
    /// May be null.
    RCPtr<LSkinDescriptor> skin;
    /// Null only for the root of a skin set.
    RCPtr<LLayoutDescriptor> layout;
    /// May be null.
    RCPtr<LStringTable> createParams;
    /// Null until the factory first creates a control from this descriptor.
    ControlCreateFunction createFunction = nullptr;
};

} // namespace Orn
