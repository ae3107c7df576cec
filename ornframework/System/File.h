#pragma once

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/Flags.h"
#include "ornframework/Utilities/Text/StringArray.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace Orn {

enum class FileMode : uint32_t {
    ReadOnly = 0,
    ReadWrite = 0x20000,
    /// With `Create`: fail when the file exists.
    Exclusive = 0x40000,
    /// Create the file when it is missing. An existing one keeps its content.
    Create = 0x80000,
    DeleteOnClose = 0x100000,
};
ORN_DECLARE_FLAGS(FileMode)

using FileModes = Flags<FileMode>;

/// A binary file, which others may read and write meanwhile. Copies share the open file and its position, and the
/// last of them closes it. There is no lock.
class File {
public:
    static constexpr uint32_t kCurrentPosition = 0xFFFFFFFF;

    File() = default;

    /// Calls `Open`; `IsOpen` tells how that went.
    explicit File(const String& directoryOrPath, const String& name = {}, FileModes mode = FileMode::ReadOnly);

    /// Without a name the first argument is the whole path; raises a "Runtime Error" when that is empty too.
    /// kNothingToDo when a file is open already, kFailure when this one cannot be opened.
    Result Open(const String& directoryOrPath, const String& name = {}, FileModes mode = FileMode::ReadOnly);

    /// Does nothing while a copy shares the file. Always kOk.
    Result Close();

    bool IsOpen() const { return mDescriptor != nullptr; }

    /// As given to `Open`, so empty for a file that was opened by its whole path.
    const String& GetName() const { return mName; }
    const String& GetPath() const { return mPath; }

    /// Both answer the number of bytes transferred, and raise a "Runtime Error" on failure.
    uint32_t Read(void* buffer, uint32_t byteCount, uint32_t position = kCurrentPosition);
    uint32_t Write(const void* buffer, uint32_t byteCount, uint32_t position = kCurrentPosition);

    /// `origin` is SEEK_SET, SEEK_CUR or SEEK_END. Answers the new position, or -1.
    int32_t Seek(int32_t offset, int32_t origin = SEEK_SET);

    /// 0 when no file is open. Raises a "Runtime Error" on failure.
    uint32_t GetLength() const;

    // Paths and directories

    /// False for a directory.
    static bool FileExists(const String& path);
    static bool IsDirectory(const String& path);

    /// Creates every missing level. True when the directory exists afterwards.
    static bool CreateDirectories(const String& path);

    /// kNothingToDo when the directory exists, kOk when it had to be created, else kFailure.
    static Result EnsureDirectory(const String& path);

    /// Replaces `paths` by the full paths of the matching files, leaving directories out, and answers their number.
    /// kNotImplemented when `directory` is none, kFailure when the listing breaks off.
    static Result ListDirectory(const String& directory, const String& pattern, Array<String>& paths);

    /// Expands short (8.3) names. The path as it is when that fails.
    static String GetLongPath(const String& path);

    /// Puts an underscore for each of \ / : * ? " < > | & ; , ^ ( and ).
    static String MakeValidFileName(const String& name);

    /// Every byte of the file, or nothing when it cannot be opened. An empty file gives an empty text. Raises as
    /// `GetLength` and `Read` do, and `std::bad_alloc` for a file that does not fit in memory.
    static std::optional<std::string> ReadWhole(const String& path);

private:
    class Descriptor;

    void MoveTo(uint32_t position, const Origin& origin);

    std::shared_ptr<Descriptor> mDescriptor;
    String mName;
    String mPath;
    FileModes mMode;
};

} // namespace Orn
