#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/System/KeyCode.h"

#include <vector>

namespace Orn {

/// A key event on its way through the controls, and the parameter of a hot key's notification.
class LKeyParam : public virtual LRefCountedObject {
public:
    /// `fromWindow` is false for a key that the framework issues itself.
    static RCPtr<LKeyParam> Create(const KeyCode& key, bool fromWindow) { return MakeRC<LKeyParam>(key, fromWindow); }

    LKeyParam(const KeyCode& key, bool fromWindow) : mKey(key), mFromWindow(fromWindow) {}

    const KeyCode& GetKey() const { return mKey; }
    bool IsFromWindow() const { return mFromWindow; }

    /// The controls that have handed the key on, in order. Controls lie in a higher layer, hence the base type.
    const std::vector<RCPtr<LRefCountedObject>>& GetPath() const { return mPath; }
    void AppendToPath(LRefCountedObject* control) { mPath.emplace_back(control); }

    /// The control that handed the key on last; null while the path is empty.
    template <class Control> RCPtr<Control> GetOrigin() const {
        return mPath.empty() ? nullptr : RCPtr<Control>(mPath.back());
    }

    /// The key's name form.
    String ToString() const override;

private:
    KeyCode mKey;
    bool mFromWindow;
    std::vector<RCPtr<LRefCountedObject>> mPath;
};

} // namespace Orn
