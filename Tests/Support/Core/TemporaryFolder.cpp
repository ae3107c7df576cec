#include "Tests/Support/Core/TemporaryFolder.h"

#include "ornframework/System/ProgramPath.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Orn::Testing {

TemporaryFolder::TemporaryFolder() {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    int number = 0;
    do {
        mPath = (parent / String::Format(L"Orn \u03A9 %d", ++number).GetText()).c_str();
    } while (!std::filesystem::create_directory(mPath.GetText()));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(mPath.GetText(), ignored);
}

String TemporaryFolder::Write(const String& name, std::string_view bytes) const {
    String path = PathOf(name);
    std::ofstream(path.GetText(), std::ios::binary) << bytes;
    return path;
}

std::string ReadWholeFile(const String& path) {
    std::ifstream stream(path.GetText(), std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

String BesideProgram(const String& name) {
    return GetProgramFolder() + L'\\' + name;
}

} // namespace Orn::Testing
