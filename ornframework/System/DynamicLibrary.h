#pragma once

#include <type_traits>

namespace Orn {

/// Owns a library that is loaded at run time, and binds its exports to typed function pointers:
///
///     decltype(OpenThing)* openThing = nullptr;
///     library.Load(path);
///     library.Bind("OpenThing", openThing);
///     if (!library.IsComplete()) ...
///
/// The pointers are valid until the library is unloaded.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary() { Unload(); }

    /// Takes the place of any library loaded before. A bare file name goes through the system's search.
    bool Load(const wchar_t* path);

    /// False when nothing was loaded or the system refuses. Nothing is loaded afterwards in either case.
    bool Unload();

    bool IsLoaded() const { return mModule != nullptr; }

    /// Loaded, and every `Bind` since then has found its export.
    bool IsComplete() const { return IsLoaded() && !mLacksExport; }

    /// `function` becomes null when the export is missing or nothing is loaded.
    template <class Function> void Bind(const char* name, Function*& function) {
        static_assert(std::is_function_v<Function>);
        function = reinterpret_cast<Function*>(FindExport(name));
    }

private:
    using AnyFunction = void();

    AnyFunction* FindExport(const char* name);

    void* mModule = nullptr;
    bool mLacksExport = false;
};

} // namespace Orn
