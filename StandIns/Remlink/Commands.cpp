#include "StandIns/Remlink/Commands.h"

#include "StandIns/Remlink/Simulator.h"
#include "StandIns/Remlink/SimulatorApi.h"
#include "ornframework/Utilities/Text/ByteEncoding.h"

#include <array>
#include <bit>
#include <charconv>
#include <stdexcept>

namespace RemlinkSimulator {
namespace {

using namespace Orn;

void Require(bool condition) {
    if (!condition)
        throw std::invalid_argument(kErrorReply);
}

/// Reads a command from the left. What is not there raises `std::invalid_argument`.
class Words {
public:
    explicit Words(std::string_view text) : mRest(text) {}

    std::string_view TakeWord(char separator = ' ') {
        const std::string_view word = mRest.substr(0, mRest.find(separator));
        Require(!word.empty());
        mRest.remove_prefix(std::min(word.size() + 1, mRest.size()));
        return word;
    }

    template <class Number> Number TakeNumber(char separator = ' ') {
        const std::string_view word = TakeWord(separator);
        Number number{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        Require(error == std::errc() && end == word.data() + word.size());
        return number;
    }

    uint32_t TakeAddress() {
        return std::bit_cast<uint32_t>(std::array{TakeNumber<uint8_t>('.'), TakeNumber<uint8_t>('.'),
                                                  TakeNumber<uint8_t>('.'), TakeNumber<uint8_t>()});
    }

    Device& TakeDevice(Simulator& simulator) {
        Device* const device = simulator.FindDevice(TakeNumber<uint32_t>());
        Require(device);
        return *device;
    }

    std::string_view GetRest() const { return mRest; }

private:
    std::string_view mRest;
};

void Add(Simulator& simulator, Words& words) {
    const auto number = words.TakeNumber<uint32_t>();
    const uint32_t address = words.TakeAddress();
    Require(simulator.AddDevice(number, std::string(words.GetRest()).c_str(), address));
}

void Fail(Simulator& simulator, Words& words) {
    const std::string name(words.TakeWord());
    const auto result = words.TakeNumber<int32_t>();
    simulator.FailCalls(name, result, words.TakeNumber<uint32_t>());
}

void Send(Simulator& simulator, Words& words) {
    const Device& device = words.TakeDevice(simulator);
    const auto record = DecodeBase64(words.GetRest());
    ParamValues batch;
    Require(record && Succeeded(Variant::Deserialize(batch, record->data(), static_cast<uint32_t>(record->size()))));
    simulator.Post(device, batch);
}

} // namespace

std::string RunCommand(Simulator& simulator, const std::string& command) try {
    Words words(command);
    const std::string_view verb = words.TakeWord();
    if (verb == "pending")
        return std::to_string(simulator.CountReports());
    if (verb == "connected")
        return words.TakeDevice(simulator).IsConnected() ? "1" : "0";
    if (verb == "calls")
        return simulator.TakeCalls();

    if (verb == "reset")
        simulator = Simulator();
    else if (verb == "add")
        Add(simulator, words);
    else if (verb == "remove" || verb == "restore")
        simulator.SetOnline(words.TakeDevice(simulator), verb == "restore");
    else if (verb == "fail")
        Fail(simulator, words);
    else if (verb == "send")
        Send(simulator, words);
    else
        return kErrorReply;
    return {};
} catch (const std::invalid_argument&) {
    return kErrorReply;
}

} // namespace RemlinkSimulator
