#include "ornframework/System/File.h"

#include "Tests/Support/Core/TemporaryFolder.h"
#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/System/Win32.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

using enum FileMode;

std::string ReadText(File& file, uint32_t count, uint32_t position = File::kCurrentPosition) {
    std::string text(count, '?');
    text.resize(file.Read(text.data(), count, position));
    return text;
}

TEST(File, ReadsAndWritesBytesAtAGivenOrTheCurrentPosition) {
    const TemporaryFolder folder;
    File file(folder.GetPath(), L"data", ReadWrite | Create);
    EXPECT_EQ(file.Write("ab\n\x1Axy", 6), 6u);
    EXPECT_EQ(file.Write("B", 1, 1), 1u);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(ReadText(file, 2, 0), "aB");
    EXPECT_EQ(ReadText(file, 10), "\n\x1Axy");
    EXPECT_EQ(file.Seek(-1, SEEK_END), 5);
    EXPECT_EQ(file.Seek(-7, SEEK_END), -1);
    EXPECT_EQ(ReadWholeFile(folder.PathOf(L"data")), "aB\n\x1Axy");
}

TEST(File, OpensAsItsModeAllows) {
    const TemporaryFolder folder;
    const String existing = folder.Write(L"existing", "abc");
    File file;
    EXPECT_EQ(file.Open(folder.GetPath(), L"missing"), kFailure);
    EXPECT_EQ(file.Open(existing, {}, Create | Exclusive), kFailure);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Open(existing, {}, ReadWrite | Create), kOk);
    EXPECT_EQ(file.Open(folder.GetPath(), L"other", Create), kNothingToDo);
    EXPECT_EQ(file.GetPath(), existing);
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST(File, TheLastCopyClosesAndDeletes) {
    const TemporaryFolder folder;
    const String path = folder.Write(L"scratch", "abcd");
    File file(path, {}, DeleteOnClose);
    {
        File copy = file;
        EXPECT_EQ(ReadText(copy, 2), "ab");
        copy.Close();
    }
    EXPECT_EQ(ReadText(file, 2), "cd");
    file.Close();
    EXPECT_FALSE(File::FileExists(path));
}

TEST(File, RaisesForWhatCannotBeDone) {
    const TemporaryFolder folder;
    File readOnly(folder.Write(L"data", "abc"));
    File closed(folder.GetPath(), L"missing", ReadWrite);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { File().Open({}); }, R"(invalid pathname : Orn::File::Open : Utilities\Storage\OrnFile : Line 318)"},
        {[&] { readOnly.Write("x", 1); },
         R"(file is read only : Orn::File::Write : Utilities\Storage\OrnFile : Line 598)"},
        {[&] { ReadText(readOnly, 1, 0x80000000); },
         R"(lseek : Orn::File::Read : Utilities\Storage\OrnFile : Line 472)"},
        {[&] { ReadText(closed, 1); }, R"(read : Orn::File::Read : Utilities\Storage\OrnFile : Line 499)"},
        {[&] { closed.Write("x", 1); }, R"(write : Orn::File::Write : Utilities\Storage\OrnFile : Line 643)"}};
    for (const auto& [action, text] : cases)
        EXPECT_EQ(ThrownText<std::runtime_error>(action), "Runtime Error : " + text);
}

TEST(File, TellsDirectoriesFromFilesAndCreatesMissingLevels) {
    const TemporaryFolder folder;
    const String file = folder.Write(L"file", "");
    EXPECT_TRUE(File::IsDirectory(folder.GetPath() + L"\\"));
    EXPECT_TRUE(File::IsDirectory(L"C:\\"));
    EXPECT_FALSE(File::FileExists(folder.GetPath()));
    EXPECT_TRUE(File::FileExists(file));

    EXPECT_EQ(File::EnsureDirectory(folder.PathOf(L"a/b\\c")), kOk);
    EXPECT_EQ(File::EnsureDirectory(folder.PathOf(L"a\\b\\c")), kNothingToDo);
    EXPECT_EQ(File::EnsureDirectory(file), kFailure);
    EXPECT_FALSE(File::CreateDirectories(file));
}

TEST(File, ListsMatchingFilesButNoDirectories) {
    const TemporaryFolder folder;
    const String first = folder.Write(L"a.ttf", "");
    const String second = folder.Write(L"b.ttf", "");
    folder.Write(L"c.txt", "");
    File::CreateDirectories(folder.PathOf(L"empty.ttf"));

    Array<String> paths;
    EXPECT_EQ(File::ListDirectory(folder.GetPath(), L"*.ttf", paths), 2);
    EXPECT_THAT(paths, testing::UnorderedElementsAre(first, second));
    EXPECT_EQ(File::ListDirectory(first, L"*", paths), kNotImplemented);
    EXPECT_TRUE(paths.IsEmpty());
    EXPECT_EQ(File::ListDirectory(folder.PathOf(L"empty.ttf"), L"*", paths), 0);
    EXPECT_EQ(File::ListDirectory(folder.GetPath(), L"*.none", paths), 0);
}

TEST(File, ExpandsShortPathsAndCleansNames) {
    const TemporaryFolder folder;
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(folder.Write(L"A rather long name.text", "").GetText(), shortPath, MAX_PATH);
    EXPECT_TRUE(File::GetLongPath(shortPath).GetView().ends_with(L"\\A rather long name.text"));
    EXPECT_EQ(File::GetLongPath(folder.PathOf(L"missing")), folder.PathOf(L"missing"));
    EXPECT_EQ(File::MakeValidFileName(L"a: b?(c).\\/*\"<>|&;,^"), L"a_ b__c_.___________");
}

} // namespace
} // namespace Orn::Testing
