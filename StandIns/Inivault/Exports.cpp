#include "StandIns/Inivault/IniFile.h"
#include "ornframework/System/InivaultApi.h"

#include <charconv>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace InivaultApi {
namespace {

using Inivault::IniFile;

// Every failure but a buffer that is too small: a bad handle, key or index, or a disk error.
constexpr int32_t kError = -1;

struct OpenFiles {
    std::mutex lock;
    std::map<int32_t, IniFile> byHandle;
    int32_t lastHandle = 0;
};

OpenFiles& GetOpenFiles() {
    static OpenFiles files;
    return files;
}

// Runs one export's work under the lock, and keeps its exceptions inside the library.
template <class Work> int32_t Run(Work work) noexcept {
    try {
        OpenFiles& files = GetOpenFiles();
        const std::lock_guard guard(files.lock);
        return work(files);
    } catch (const std::exception&) {
        return kError;
    }
}

// Work that answers nothing has succeeded unless it throws.
template <class Work> int32_t WithFile(int32_t handle, Work work) noexcept {
    return Run([&](OpenFiles& files) {
        IniFile& ini = files.byHandle.at(handle);
        if constexpr (std::is_void_v<decltype(work(ini))>) {
            work(ini);
            return kSuccess;
        } else {
            return work(ini);
        }
    });
}

template <class Edit> int32_t EditArray(int32_t handle, const char* key, Edit edit) noexcept {
    return WithFile(handle, [&](IniFile& ini) {
        IniFile::Items items = ini.GetItems(key);
        edit(items);
        ini.SetItems(key, std::move(items));
    });
}

int32_t CopyOut(const std::string& text, char* buffer, int32_t size, int32_t* needed) {
    *needed = static_cast<int32_t>(text.size() + 1);
    if (size < *needed)
        return kBufferTooSmall;
    buffer[text.copy(buffer, text.size())] = '\0';
    return kSuccess;
}

} // namespace

int32_t OpenIniFile(const char* path, const char* version, const char* description, int32_t* file) {
    return Run([&](OpenFiles& files) {
        IniFile ini(reinterpret_cast<const char8_t*>(path), std::string(description) + " (version " + version + ")");
        files.byHandle.emplace(++files.lastHandle, std::move(ini));
        *file = files.lastHandle;
        return kSuccess;
    });
}

int32_t WriteIniFile(int32_t file) {
    return WithFile(file, [](IniFile& ini) { ini.Save(); });
}

int32_t CloseIniFile(int32_t file, int32_t save) {
    const int32_t saved = save ? WriteIniFile(file) : kSuccess;
    return Run([&](OpenFiles& files) { return files.byHandle.erase(file) ? saved : kError; });
}

bool DoesNodeExist(int32_t file, const char* path) {
    return WithFile(file, [&](IniFile& ini) { return ini.HasNode(path) ? kSuccess : kError; }) == kSuccess;
}

int32_t GetIniValueInt(int32_t file, const char* key, int32_t defaultValue, int32_t* value) {
    *value = defaultValue;
    return WithFile(file, [&](IniFile& ini) {
        if (!ini.HasNode(key))
            return kSuccess;
        const std::string& text = ini.GetText(key);
        return std::from_chars(text.data(), text.data() + text.size(), *value).ec == std::errc() ? kSuccess : kError;
    });
}

int32_t SetIniValueInt(int32_t file, const char* key, int32_t value) {
    return WithFile(file, [&](IniFile& ini) { ini.SetText(key, std::to_string(value)); });
}

int32_t GetIniValueStr(int32_t file, const char* key, const char* defaultText, char* buffer, int32_t size,
                       int32_t* needed) {
    return WithFile(file, [&](IniFile& ini) {
        return CopyOut(ini.HasNode(key) ? ini.GetText(key) : defaultText, buffer, size, needed);
    });
}

int32_t SetIniValueStr(int32_t file, const char* key, const char* text) {
    return WithFile(file, [&](IniFile& ini) { ini.SetText(key, text); });
}

int32_t GetKeyCount(int32_t file, const char* path, int32_t* count) {
    return WithFile(file, [&](IniFile& ini) { *count = static_cast<int32_t>(ini.GetKeyNames(path).size()); });
}

int32_t GetKeyNameAt(int32_t file, const char* path, int32_t index, char* buffer, int32_t size, int32_t* needed) {
    return WithFile(file, [&](IniFile& ini) { return CopyOut(ini.GetKeyNames(path).at(index), buffer, size, needed); });
}

int32_t GetArrayCount(int32_t file, const char* key, int32_t* count) {
    return WithFile(file, [&](IniFile& ini) { *count = static_cast<int32_t>(ini.GetItems(key).size()); });
}

int32_t SetArrayCount(int32_t file, const char* key, int32_t count) {
    return count < 0 ? kError : EditArray(file, key, [&](IniFile::Items& items) { items.resize(count); });
}

int32_t GetArrayItemAt(int32_t file, const char* key, int32_t index, char* buffer, int32_t size, int32_t* needed) {
    return WithFile(file, [&](IniFile& ini) { return CopyOut(ini.GetItems(key).at(index), buffer, size, needed); });
}

int32_t SetArrayItemAt(int32_t file, const char* key, int32_t index, const char* text) {
    return EditArray(file, key, [&](IniFile::Items& items) { items.at(index) = text; });
}

int32_t RemoveArrayItemAt(int32_t file, const char* key, int32_t index) {
    return EditArray(file, key, [&](IniFile::Items& items) {
        if (index < 0 || index >= std::ssize(items))
            throw std::out_of_range("No such item");
        items.erase(items.begin() + index);
    });
}

} // namespace InivaultApi
