#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

#include <cstdint>

namespace Orn {

/// Consecutive display lists, which GL makes when the first of them is begun.
///
/// They belong to the GL context that is current then. Use them while that one is current, and destroy them while
/// no other one is. The operations answer kFailure while the lists do not exist.
class LGLDisplayList : public virtual LRefCountedObject {
public:
    LGLDisplayList(const LGLDisplayList&) = delete;
    LGLDisplayList& operator=(const LGLDisplayList&) = delete;
    ~LGLDisplayList() override;

    /// A count of 0 gives the process's one empty object.
    static RCPtr<LGLDisplayList> Create(uint32_t count);

    /// Until `EndList`, GL records instead of drawing. kInvalidArgument for an index beyond the count.
    Result BeginList(uint32_t index);
    Result EndList();

    /// kInvalidArgument, with nothing called, for a range beyond the count.
    Result CallLists(uint32_t index, uint32_t count) const;

private:
    /// GL never gives a list this name.
    static constexpr uint32_t kNoList = 0;

    explicit LGLDisplayList(uint32_t count) : mCount(count) {}

    bool Exists() const;

    uint32_t mFirstName = kNoList;
    uint32_t mCount;
};

} // namespace Orn
