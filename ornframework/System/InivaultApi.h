#pragma once

#include <cstdint>

/// The exports of Inivault.dll. The program binds them at run time; see CInivaultProxy. All texts are UTF-8.
namespace InivaultApi {

inline constexpr int32_t kSuccess = 0;

/// `needed` then holds the size that the text takes, terminator included.
inline constexpr int32_t kBufferTooSmall = -2;

extern "C" {
int32_t OpenIniFile(const char* path, const char* version, const char* description, int32_t* file);
int32_t WriteIniFile(int32_t file);
int32_t CloseIniFile(int32_t file, int32_t save);
bool DoesNodeExist(int32_t file, const char* path);
int32_t GetIniValueInt(int32_t file, const char* key, int32_t defaultValue, int32_t* value);
int32_t SetIniValueInt(int32_t file, const char* key, int32_t value);
int32_t GetIniValueStr(int32_t file, const char* key, const char* defaultText, char* buffer, int32_t size,
                       int32_t* needed);
int32_t SetIniValueStr(int32_t file, const char* key, const char* text);
int32_t GetKeyCount(int32_t file, const char* path, int32_t* count);
int32_t GetKeyNameAt(int32_t file, const char* path, int32_t index, char* buffer, int32_t size, int32_t* needed);
int32_t GetArrayCount(int32_t file, const char* key, int32_t* count);
int32_t SetArrayCount(int32_t file, const char* key, int32_t count);
int32_t GetArrayItemAt(int32_t file, const char* key, int32_t index, char* buffer, int32_t size, int32_t* needed);
int32_t SetArrayItemAt(int32_t file, const char* key, int32_t index, const char* text);
int32_t RemoveArrayItemAt(int32_t file, const char* key, int32_t index);
}

} // namespace InivaultApi
