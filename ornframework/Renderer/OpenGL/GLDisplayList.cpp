#include "ornframework/Renderer/OpenGL/GLDisplayList.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

namespace Orn {

RCPtr<LGLDisplayList> LGLDisplayList::Create(uint32_t count) {
    if (count > 0)
        return RCPtr(new LGLDisplayList(count));
    static const NoDestructor<RCPtr<LGLDisplayList>> empty(new LGLDisplayList(0));
    return *empty;
}

LGLDisplayList::~LGLDisplayList() {
    if (Exists())
        glDeleteLists(mFirstName, static_cast<GLsizei>(mCount));
}

bool LGLDisplayList::Exists() const {
    return mFirstName != kNoList && glIsList(mFirstName);
}

Result LGLDisplayList::BeginList(uint32_t index) {
    if (mFirstName == kNoList)
        mFirstName = glGenLists(static_cast<GLsizei>(mCount));
    if (!Exists())
        return kFailure;
    if (index >= mCount)
        return kInvalidArgument;
    glNewList(mFirstName + index, GL_COMPILE);
    DrainGLErrors();
    return kOk;
}

Result LGLDisplayList::EndList() {
    if (!Exists())
        return kFailure;
    glEndList();
    DrainGLErrors();
    return kOk;
}

Result LGLDisplayList::CallLists(uint32_t index, uint32_t count) const {
    if (mFirstName == kNoList)
        return kFailure;
    if (uint64_t{index} + count > mCount)
        return kInvalidArgument;
    for (uint32_t name = mFirstName + index; name < mFirstName + index + count; ++name) {
        if (!glIsList(name))
            return kFailure;
        glCallList(name);
    }
    DrainGLErrors();
    return kOk;
}

} // namespace Orn
