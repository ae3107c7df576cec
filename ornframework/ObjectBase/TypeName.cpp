#include "ornframework/ObjectBase/TypeName.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Orn {
namespace {

std::string Demangle(const char* name) {
    const std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, nullptr),
                                                           &std::free);
    return text ? text.get() : name;
}

/// The word in front of a name: none for a number or a word of the language.
std::string_view KeywordOf(std::string_view name) {
    static constexpr std::array<std::string_view, 15> kLanguageWords = {
        "bool",  "char",   "const", "double",   "false", "float",    "int",    "long",
        "short", "signed", "true",  "unsigned", "void",  "volatile", "wchar_t"};
    const bool isName =
        std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == '_' || name.front() == '(';
    if (!isName || std::ranges::find(kLanguageWords, name) != kLanguageWords.end())
        return "";
    return name == "std::atomic" ? "struct " : "class ";
}

/// Where the qualified name or the number that begins at `start` ends.
size_t EndOfWord(std::string_view text, size_t start) {
    constexpr std::string_view kUnnamed = "(anonymous namespace)";
    size_t end = start;
    while (end < text.size()) {
        if (text.substr(end).starts_with(kUnnamed))
            end += kUnnamed.size();
        else if (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == ':')
            ++end;
        else
            break;
    }
    return end;
}

} // namespace

// The compiler writes "A<B*, int>" where our texts have "class A<class B *,int>".
std::string TypeName(const std::type_info& type) {
    const std::string source = Demangle(type.name());
    std::string name;
    for (size_t position = 0; position < source.size();) {
        if (const size_t end = EndOfWord(source, position); end != position) {
            const std::string_view word = std::string_view(source).substr(position, end - position);
            name.append(KeywordOf(word)).append(word);
            position = end;
            continue;
        }
        const char mark = source[position++];
        if (mark == '*')
            name += ' ';
        if (mark != ' ' || !name.ends_with(','))
            name += mark;
    }
    return name;
}

} // namespace Orn
