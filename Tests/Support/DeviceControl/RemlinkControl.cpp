#include "Tests/Support/DeviceControl/RemlinkControl.h"

#include "Tests/Support/Core/Waiting.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/ByteEncoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace Orn::Testing {
namespace {

using RemlinkSimulator::kErrorReply;
using RemlinkSimulator::kMaxMessageSize;

auto MakeReplyBuffer() {
    return std::make_unique_for_overwrite<char[]>(kMaxMessageSize);
}

} // namespace

ParamValues Batch(std::initializer_list<ParamValue> values) {
    ParamValues batch;
    batch.Set(values);
    return batch;
}

void RemlinkControl::AddDevice(uint32_t device, const std::string& name, const std::string& address) {
    Execute("add " + std::to_string(device) + ' ' + address + ' ' + name);
}

void RemlinkControl::RemoveDevice(uint32_t device) {
    Execute("remove " + std::to_string(device));
}

void RemlinkControl::RestoreDevice(uint32_t device) {
    Execute("restore " + std::to_string(device));
}

bool RemlinkControl::IsConnected(uint32_t device) {
    return Execute("connected " + std::to_string(device)) == "1";
}

void RemlinkControl::Fail(const std::string& name, Result result, uint32_t callCount) {
    Execute("fail " + name + ' ' + std::to_string(result) + ' ' + std::to_string(callCount));
}

void RemlinkControl::Send(uint32_t device, const Variant& batch) {
    // The block of an array of one item is that item's record.
    const Variant wrapped = Variant::FromArray({batch});
    uint32_t size = 0;
    const auto* const record = static_cast<const uint8_t*>(wrapped.GetData(size));
    Execute("send " + std::to_string(device) + ' ' + EncodeBase64({record, size}));
}

void RemlinkControl::WaitForCallbacks() {
    EXPECT_TRUE(Eventually([this] { return Execute("pending") == "0"; })) << "A callback does not return.";
}

std::vector<std::string> RemlinkControl::TakeCalls(const std::string& prefix) {
    std::istringstream lines(Execute("calls"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix))
            calls.push_back(line);
    }
    return calls;
}

std::string RemlinkControl::Execute(const std::string& command) {
    std::string reply = Transact(command);
    EXPECT_NE(reply, kErrorReply) << command;
    return reply;
}

LoadedRemlink::LoadedRemlink() {
    mLibrary.Load(L"Remlink.dll");
    mLibrary.Bind("ControlSimulator", mControl);
    Execute("reset");
}

std::string LoadedRemlink::Transact(const std::string& command) {
    if (!mControl)
        return kErrorReply;
    const auto reply = MakeReplyBuffer();
    mControl(command.c_str(), reply.get());
    return reply.get();
}

PipedRemlink::PipedRemlink() : mPipeName(String::Format(LR"(\\.\pipe\RemlinkSimulator%lu)", GetCurrentProcessId())) {
    SetEnvironmentVariableW(RemlinkSimulator::kPipeVariable, mPipeName.GetText());
}

PipedRemlink::~PipedRemlink() {
    SetEnvironmentVariableW(RemlinkSimulator::kPipeVariable, nullptr);
}

std::string PipedRemlink::Transact(const std::string& command) {
    std::string message = command;
    const auto reply = MakeReplyBuffer();
    const bool answered = Eventually([&] {
        DWORD size = 0;
        return CallNamedPipeW(mPipeName.GetText(), message.data(), static_cast<DWORD>(message.size()), reply.get(),
                              kMaxMessageSize, &size, NMPWAIT_USE_DEFAULT_WAIT);
    });
    return answered ? reply.get() : kErrorReply;
}

BatchFlood::BatchFlood(RemlinkControl& remlink, uint32_t device, int32_t paramID)
    : mThread([&remlink, device, paramID](const std::stop_token& stop) {
          constexpr uint32_t kBurst = 50;
          for (uint32_t value = 1; !stop.stop_requested(); ++value) {
              remlink.Send(device, Batch({{ParamDescriptor(paramID), Variant(value)}}));
              if (value % kBurst == 0)
                  remlink.WaitForCallbacks();
          }
      }) {}

} // namespace Orn::Testing
