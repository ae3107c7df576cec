#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <string>
#include <string_view>

namespace Orn::Testing {

/// A new, empty folder that is removed with its content at the end. Its name is not ASCII, on purpose.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// Without a final backslash.
    const String& GetPath() const { return mPath; }
    String PathOf(const String& name) const { return mPath + L'\\' + name; }

    /// Creates or replaces a file in the folder, and answers its path.
    String Write(const String& name, std::string_view bytes) const;

private:
    String mPath;
};

/// Empty for a file that cannot be read.
std::string ReadWholeFile(const String& path);

/// The path of a file beside the test program, in the build folder, whatever the working folder is: for pictures that
/// a test leaves for a person to look at.
String BesideProgram(const String& name);

} // namespace Orn::Testing
