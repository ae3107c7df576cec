#include "ornframework/System/File.h"

#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/System/Win32.h"

#include <fcntl.h>
#include <io.h>
#include <new>
#include <share.h>
#include <string>
#include <sys/stat.h>

namespace Orn {
namespace {

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSource = R"(Utilities\Storage\OrnFile)";

int ToOpenFlags(FileModes mode) {
    int flags = _O_BINARY | (mode.Has(FileMode::ReadWrite) ? _O_RDWR : _O_RDONLY);
    if (mode.Has(FileMode::Create))
        flags |= _O_CREAT | (mode.Has(FileMode::Exclusive) ? _O_EXCL : 0);
    return flags;
}

String JoinPath(const String& directory, const String& name) {
    return directory + L'\\' + name;
}

enum class EntryKind { Missing, File, Directory };

EntryKind GetEntryKind(const String& path) {
    const DWORD attributes = GetFileAttributesW(path.GetText());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return EntryKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Directory : EntryKind::File;
}

} // namespace

// An open file of the C run-time.
class File::Descriptor {
public:
    Descriptor(int number, String pathToDelete) : mNumber(number), mPathToDelete(std::move(pathToDelete)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    ~Descriptor() {
        _close(mNumber);
        if (!mPathToDelete.IsEmpty())
            _wunlink(mPathToDelete.GetText());
    }

    int Get() const { return mNumber; }

private:
    int mNumber;
    String mPathToDelete;
};

File::File(const String& directoryOrPath, const String& name, FileModes mode) {
    Open(directoryOrPath, name, mode);
}

Result File::Open(const String& directoryOrPath, const String& name, FileModes mode) {
    if (IsOpen())
        return kNothingToDo;
    String path = name.IsEmpty() ? directoryOrPath : JoinPath(directoryOrPath, name);
    if (path.IsEmpty())
        Throw<std::runtime_error>({"Orn::File::Open", kSource, 318}, "invalid pathname");
    mName = name;
    mPath = std::move(path);
    mMode = mode;

    int number = -1;
    if (_wsopen_s(&number, mPath.GetText(), ToOpenFlags(mode), _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0)
        return kFailure;
    mDescriptor = std::make_shared<Descriptor>(number, mode.Has(FileMode::DeleteOnClose) ? mPath : String());
    return kOk;
}

Result File::Close() {
    if (mDescriptor.use_count() == 1)
        mDescriptor.reset();
    return kOk;
}

uint32_t File::Read(void* buffer, uint32_t byteCount, uint32_t position) {
    MoveTo(position, {"Orn::File::Read", kSource, 472});
    const int count = IsOpen() ? _read(mDescriptor->Get(), buffer, byteCount) : -1;
    if (count == -1)
        Throw<std::runtime_error>({"Orn::File::Read", kSource, 499}, "read");
    return static_cast<uint32_t>(count);
}

uint32_t File::Write(const void* buffer, uint32_t byteCount, uint32_t position) {
    if (!mMode.Has(FileMode::ReadWrite))
        Throw<std::runtime_error>({"Orn::File::Write", kSource, 598}, "file is read only");
    MoveTo(position, {"Orn::File::Write", kSource, 607});
    const int count = IsOpen() ? _write(mDescriptor->Get(), buffer, byteCount) : -1;
    if (count == -1)
        Throw<std::runtime_error>({"Orn::File::Write", kSource, 643}, "write");
    return static_cast<uint32_t>(count);
}

void File::MoveTo(uint32_t position, const Origin& origin) {
    const auto offset = static_cast<int32_t>(position);
    if (position != kCurrentPosition && Seek(offset) != offset)
        Throw<std::runtime_error>(origin, "lseek");
}

int32_t File::Seek(int32_t offset, int32_t origin) {
    return IsOpen() ? _lseek(mDescriptor->Get(), offset, origin) : -1;
}

uint32_t File::GetLength() const {
    if (!IsOpen())
        return 0;
    const int64_t length = _filelengthi64(mDescriptor->Get());
    if (length < 0 || length > UINT32_MAX)
        Throw<std::runtime_error>({"Orn::File::GetLength", kSource, 126}, "fstat");
    return static_cast<uint32_t>(length);
}

std::optional<std::string> File::ReadWhole(const String& path) {
    File file(path);
    if (!file.IsOpen())
        return std::nullopt;
    std::string content;
    // A 32-bit program cannot hold every file whose length it can state; that is a want of memory like any other.
    const uint32_t length = file.GetLength();
    if (length > content.max_size())
        throw std::bad_alloc();
    content.resize(length);
    if (!content.empty())
        content.resize(file.Read(content.data(), static_cast<uint32_t>(content.size())));
    return content;
}

bool File::FileExists(const String& path) {
    return GetEntryKind(path) == EntryKind::File;
}

bool File::IsDirectory(const String& path) {
    return GetEntryKind(path) == EntryKind::Directory;
}

bool File::CreateDirectories(const String& path) {
    // Creating a level that exists fails harmlessly; only the outcome counts.
    for (uint32_t length = 1; length < path.GetLength(); ++length) {
        if (path[length] == L'\\' || path[length] == L'/')
            CreateDirectoryW(path.Left(length).GetText(), nullptr);
    }
    CreateDirectoryW(path.GetText(), nullptr);
    return IsDirectory(path);
}

Result File::EnsureDirectory(const String& path) {
    if (IsDirectory(path))
        return kNothingToDo;
    return CreateDirectories(path) ? kOk : kFailure;
}

Result File::ListDirectory(const String& directory, const String& pattern, Array<String>& paths) {
    paths.Clear();
    if (!IsDirectory(directory))
        return kNotImplemented;

    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(JoinPath(directory, pattern).GetText(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    const ScopeExit closeSearch([&] { FindClose(search); });
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            paths.Add(JoinPath(directory, entry.cFileName));
    } while (FindNextFileW(search, &entry));
    return GetLastError() == ERROR_NO_MORE_FILES ? static_cast<Result>(paths.GetCount()) : kFailure;
}

String File::GetLongPath(const String& path) {
    const DWORD room = GetLongPathNameW(path.GetText(), nullptr, 0);
    std::wstring longPath(room, L'\0');
    const DWORD length = GetLongPathNameW(path.GetText(), longPath.data(), room);
    return length > 0 && length < room ? String(longPath.c_str()) : path;
}

String File::MakeValidFileName(const String& name) {
    String valid = name;
    valid.ReplaceChars(L"\\/:*?\"<>|&;,^()", L'_');
    return valid;
}

} // namespace Orn
