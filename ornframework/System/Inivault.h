#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"

#include <memory>

namespace Orn {

/// Names an open ini file.
using IniHandle = int32_t;

/// Settings in ini files, through Inivault.dll. One thread at a time.
///
/// Results are the library's own, 0 for success; kFailure when the library or the export is missing. Every output
/// is set even on failure: to the default where there is one, else to 0 or the empty text.
class IInivault {
public:
    /// An empty folder leaves it to the system's search. kNothingToDo when loaded already. kFailure, each time, for
    /// a library that lacks an export; it stays loaded, and the exports that it has work.
    virtual Result Load(const String& folder) = 0;
    /// kNothingToDo when not loaded.
    virtual Result Unload() = 0;

    virtual Result OpenIniFile(const String& path, const String& version, const String& description,
                               IniHandle& file) = 0;
    virtual Result WriteIniFile(IniHandle file) = 0;
    virtual bool DoesNodeExist(IniHandle file, const String& path) = 0;
    virtual Result CloseIniFile(IniHandle file, int32_t save) = 0;

    virtual Result GetIniValueInt(IniHandle file, const String& key, int32_t defaultValue, int32_t& value) = 0;
    virtual Result SetIniValueInt(IniHandle file, const String& key, int32_t value) = 0;
    virtual Result GetIniValueStr(IniHandle file, const String& key, const String& defaultText, String& text) = 0;
    virtual Result SetIniValueStr(IniHandle file, const String& key, const String& text) = 0;

    virtual Result GetKeyCount(IniHandle file, const String& path, int32_t& count) = 0;
    virtual Result GetKeyNameAt(IniHandle file, const String& path, int32_t index, String& name) = 0;

    virtual Result GetArrayCount(IniHandle file, const String& key, int32_t& count) = 0;
    virtual Result SetArrayCount(IniHandle file, const String& key, int32_t count) = 0;
    virtual Result GetArrayItemAt(IniHandle file, const String& key, int32_t index, String& text) = 0;
    virtual Result SetArrayItemAt(IniHandle file, const String& key, int32_t index, const String& text) = 0;
    virtual Result RemoveArrayItemAt(IniHandle file, const String& key, int32_t index) = 0;

protected:
    ~IInivault() = default;
};

/// Turns each operation into a call of the export of the same name. Destroying it unloads the library.
class CInivaultProxy : public IInivault {
public:
    CInivaultProxy();
    virtual ~CInivaultProxy();

    Result Load(const String& folder) override;
    Result Unload() override;
    Result OpenIniFile(const String& path, const String& version, const String& description, IniHandle& file) override;
    Result WriteIniFile(IniHandle file) override;
    bool DoesNodeExist(IniHandle file, const String& path) override;
    Result CloseIniFile(IniHandle file, int32_t save) override;
    Result GetIniValueInt(IniHandle file, const String& key, int32_t defaultValue, int32_t& value) override;
    Result SetIniValueInt(IniHandle file, const String& key, int32_t value) override;
    Result GetIniValueStr(IniHandle file, const String& key, const String& defaultText, String& text) override;
    Result SetIniValueStr(IniHandle file, const String& key, const String& text) override;
    Result GetKeyCount(IniHandle file, const String& path, int32_t& count) override;
    Result GetKeyNameAt(IniHandle file, const String& path, int32_t index, String& name) override;
    Result GetArrayCount(IniHandle file, const String& key, int32_t& count) override;
    Result SetArrayCount(IniHandle file, const String& key, int32_t count) override;
    Result GetArrayItemAt(IniHandle file, const String& key, int32_t index, String& text) override;
    Result SetArrayItemAt(IniHandle file, const String& key, int32_t index, const String& text) override;
    Result RemoveArrayItemAt(IniHandle file, const String& key, int32_t index) override;

private:
    struct Exports;

    /// Never null.
    std::unique_ptr<Exports> mExports;
};

/// The proxy as a counted object, which is how the rest of the program holds it.
class LInivault : public CInivaultProxy, public virtual LRefCountedObject {};

} // namespace Orn
