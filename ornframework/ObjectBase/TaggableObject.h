#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

/// A counted object to which its user can attach one more, the tag.
class LTaggableObject : public virtual LRefCountedObject {
public:
    const RCPtr<LTaggableObject>& GetTag() const { return mTag; }
    void SetTag(RCPtr<LTaggableObject> tag) { mTag = std::move(tag); }

private:
    RCPtr<LTaggableObject> mTag;
};

} // namespace Orn
