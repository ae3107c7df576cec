#include "Benchmarks/Figure.h"
#include "ornframework/Utilities/Text/StringArray.h"

#include <string>

namespace Orn::Benchmarks {
namespace {

constexpr double kLinearGrowth = 15;

// Ten times these stay below the heap's step (see `Growth`): a repeat needs at most 25 bytes, and a piece of a split,
// which is a string of its own, about 150.
constexpr int kRepeats = 200;
constexpr int kPieces = 40;

template <class Text> double SecondsToCopy() {
    const Text text(std::wstring(64, L'x'));
    return Seconds([&] {
        Text copy = text;
        benchmark::DoNotOptimize(copy);
    });
}

/// Of `operation` on a text made of `piece` over and over.
template <class Text, class Operation> double GrowthOn(int fewest, const Text& piece, Operation operation) {
    return Growth(fewest, [&](int repeats) {
        Text text;
        for (int i = 0; i < repeats; ++i)
            text += piece;
        return Seconds([&] { benchmark::DoNotOptimize(operation(text)); });
    });
}

double GrowthOfEncoding(ByteEncoding encoding) {
    return GrowthOn(kRepeats, StringA("bytes"), [=](const StringA& bytes) {
        return StringA::EncodeBytes(encoding, bytes.GetText(), bytes.GetLength());
    });
}

const Figure kCopy("String: copy 64 characters, against std::wstring", 1.0,
                   [] { return RatioInTurns(SecondsToCopy<String>, SecondsToCopy<std::wstring>); });

const Figure kSplit("String: Split, 10x the text", kLinearGrowth, [] {
    return GrowthOn(kPieces, String(L"piece."), [](const String& text) { return text.Split(L"."); });
});

const Figure kTrim("String: TrimRight, 10x the text", kLinearGrowth, [] {
    return GrowthOn(kRepeats, String(L" \t\r\n"), [](const String& text) { return text.TrimRight(); });
});

const Figure kHexadecimal("String: EncodeBytes as hexadecimal, 10x the bytes", kLinearGrowth,
                          [] { return GrowthOfEncoding(ByteEncoding::Hexadecimal); });

const Figure kBase64("String: EncodeBytes as Base64, 10x the bytes", kLinearGrowth,
                     [] { return GrowthOfEncoding(ByteEncoding::Base64); });

const Figure kToUtf8("String: UTF-16 to UTF-8, 10x the text", kLinearGrowth, [] {
    return GrowthOn(kRepeats, String(L"a\u00E9\u20AC\U0001F600"), [](const String& text) { return text.ToNarrow(); });
});

const Figure kToUtf16("String: UTF-8 to UTF-16, 10x the text", kLinearGrowth, [] {
    return GrowthOn(kRepeats, StringA(L"a\u00E9\u20AC\U0001F600"), [](const StringA& text) { return String(text); });
});

} // namespace
} // namespace Orn::Benchmarks
