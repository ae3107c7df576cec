#pragma once

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn::Testing {

/// While it lives, this process sees a machine registry of its own, which names a client library.
class LibraryLocation {
public:
    /// A file beside the test program; it need not exist.
    explicit LibraryLocation(const String& file);
    LibraryLocation(const LibraryLocation&) = delete;
    LibraryLocation& operator=(const LibraryLocation&) = delete;
    ~LibraryLocation();

    /// Replaces one of the driver's values.
    void SetText(const wchar_t* name, const String& text);
    void SetNumber(const wchar_t* name, uint32_t number);

private:
    const String mPath;
    /// An HKEY.
    void* mRoot = nullptr;
};

} // namespace Orn::Testing
