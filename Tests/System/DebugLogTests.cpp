#include "ornframework/System/DebugLog.h"

#include "Tests/Support/Core/ImportHook.h"
#include "ornframework/System/DebugStream.h"
#include "ornframework/System/Win32.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <winsock2.h>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;

class UdpListener {
public:
    UdpListener() {
        WSADATA winsock;
        WSAStartup(MAKEWORD(2, 2), &winsock);
        mSocket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        const DWORD timeoutMs = 5000;
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
        mAddress.sin_family = AF_INET;
        mAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof mAddress;
        EXPECT_EQ(bind(mSocket, reinterpret_cast<sockaddr*>(&mAddress), size), 0);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&mAddress), &size);
    }
    ~UdpListener() { closesocket(mSocket); }

    int GetPort() const { return ntohs(mAddress.sin_port); }

    std::string Receive() const {
        char datagram[4096];
        const int size = recv(mSocket, datagram, sizeof datagram, 0);
        return size < 0 ? "nothing came" : std::string(datagram, size);
    }

private:
    SOCKET mSocket;
    sockaddr_in mAddress{};
};

TEST(DebugStream, HandsOverAtMost1023CharactersAtATimeAndTheRestAtItsEnd) {
    std::vector<size_t> lengths;
    {
        basic_dostream<char> stream([&](const char* text) { lengths.push_back(std::strlen(text)); });
        stream << "ab" << 7 << std::endl << std::flush << std::string(3000, 'x');
        EXPECT_THAT(lengths, ElementsAre(4, 0, 1023, 1023));
    }
    EXPECT_THAT(lengths, ElementsAre(4, 0, 1023, 1023, 954));
}

TEST(DebugStream, NeverCutsASurrogatePairInTwo) {
    std::vector<std::wstring> chunks;
    basic_dostream<wchar_t> stream([&](const wchar_t* text) { chunks.emplace_back(text); });
    stream << std::wstring(1022, L'x') + L"\U0001F3B9" << std::flush;
    EXPECT_THAT(chunks, ElementsAre(std::wstring(1022, L'x'), L"\U0001F3B9"));
}

TEST(DebugStream, TellsAndMovesItsWritePositionAsAStringBufferDoes) {
    std::vector<std::string> chunks;
    basic_dostream<char> stream([&](const char* text) { chunks.emplace_back(text); });
    stream << "count: 00";
    EXPECT_EQ(stream.tellp(), 9);
    stream.seekp(-2, std::ios_base::cur) << "42";
    EXPECT_EQ(stream.tellp(), 9);
    stream.seekp(0) << 'C';
    EXPECT_TRUE(stream.seekp(10).fail());
    stream.clear();
    stream << std::flush;
    EXPECT_EQ(stream.tellp(), 0);
    EXPECT_THAT(chunks, ElementsAre("Count: 42"));
}

TEST(DebugLog, GoesToTheDebuggerAtFirst) {
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
    const ImportHook narrowHook(OutputDebugStringA, [&](auto, const char* text) { narrow.emplace_back(text); });
    const ImportHook wideHook(OutputDebugStringW, [&](auto, const wchar_t* text) { wide.emplace_back(text); });

    DebugLog::Output() << "port " << 7 << std::endl;
    DebugLog::WideOutput() << L"Gr\u00FCn" << std::flush;
    EXPECT_THAT(narrow, ElementsAre("port 7\n"));
    EXPECT_THAT(wide, ElementsAre(L"Gr\u00FCn"));
}

// The choice of a sink lasts for the life of a process, so these tests log from a child.

[[noreturn]] void LogToPortAndExit(int port) {
    DebugLog::Output() << "for the debugger" << std::flush;
    DebugLog::SetUdpTarget("127.0.0.1", DebugLog::kNoPort);
    DebugLog::SetUdpTarget(nullptr, port);
    DebugLog::Output() << std::flush << "narrow" << std::endl;
    DebugLog::WideOutput() << L"Gr\u00FCn" << std::flush << L"pending at exit";
    std::exit(0);
}

TEST(DebugLog, SendsABannerAndThenOneUtf8DatagramAFlush) {
    const UdpListener listener;
    // The child runs this test from its start too, and must use the port that it inherits.
    if (!std::getenv("ORN_TEST_PORT"))
        _putenv_s("ORN_TEST_PORT", std::to_string(listener.GetPort()).c_str());
    EXPECT_EXIT(LogToPortAndExit(std::stoi(std::getenv("ORN_TEST_PORT"))), testing::ExitedWithCode(0), "");
    _putenv_s("ORN_TEST_PORT", "");

    for (const char* expected :
         {"*** APPLICATION Launched on ", "127.0.0.1", "***\n", "narrow\n", "Gr\xC3\xBCn", "pending at exit"})
        ASSERT_EQ(listener.Receive(), expected);
}

[[noreturn]] void LogToConsoleAndExit() {
    FreeConsole();
    DebugLog::OpenConsole();
    DebugLog::Output() << "narrow ";
    DebugLog::WideOutput() << L"wide";

    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    char shown[12] = {};
    DWORD count = 0;
    ReadConsoleOutputCharacterA(screen, shown, sizeof shown - 1, {0, 0}, &count);
    std::exit(std::string_view(shown) == "narrow wide" ? 0 : 1);
}

TEST(DebugLog, ShowsBothOutputsOnItsConsole) {
    EXPECT_EXIT(LogToConsoleAndExit(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Orn::Testing
