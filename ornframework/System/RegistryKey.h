#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Utilities/Text/StringArray.h"

namespace Orn {

class Variant;

enum class RegistryRoot : uint32_t { ClassesRoot, CurrentUser, LocalMachine, Users };

/// Whether a 32-bit process sees its own, redirected part of the registry or the 64-bit one.
enum class RegistryView { Default, Force64Bit };

/// A read-only view of one registry key. Unless `Open` was called, it holds no handle between requests.
/// Any thread.
class LRegistryKey : public virtual LRefCountedObject {
public:
    /// `path` has no leading backslash. The key need not exist.
    static RCPtr<LRegistryKey> Create(RegistryRoot root, const String& path,
                                      RegistryView view = RegistryView::Default) {
        return MakeRC<LRegistryKey>(root, path, view);
    }

    LRegistryKey(RegistryRoot root, String path, RegistryView view);
    ~LRegistryKey() override;

    /// Keeps the key open until this object goes. kNothingToDo when it is open already.
    Result Open();
    bool IsOpen() const;

    /// A REG_SZ value gives a string; data of any other type must be a serialised variant.
    /// On kFailure `value` stays as it is.
    Result GetValue(const String& name, Variant& value);

    /// On kFailure `names` may be partly filled.
    Result GetSubKeyNames(Array<String>& names);

    /// Null unless a subkey has exactly this name, case included.
    RCPtr<LRegistryKey> GetSubKey(const String& name);

private:
    template <class Request> Result WhileOpen(Request request);
    void Close();

    const RegistryRoot mRoot;
    const String mPath;
    const RegistryView mView;

    mutable Mutex mLock;
    /// An HKEY; null while the key is closed.
    void* mHandle = nullptr;
};

} // namespace Orn
