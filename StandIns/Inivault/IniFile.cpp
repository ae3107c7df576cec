#include "StandIns/Inivault/IniFile.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace Inivault {
namespace {

constexpr std::string_view kArraySuffix = "[]";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A backslash and a letter stand for the character in the same place.
constexpr std::string_view kEscapedCharacters = "\\\n\r";
constexpr std::string_view kEscapeLetters = "\\nr";

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        const size_t place = kEscapedCharacters.find(character);
        if (place == std::string_view::npos)
            escaped += character;
        else
            escaped += {'\\', kEscapeLetters[place]};
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    for (size_t index = 0; index < text.size(); ++index) {
        const bool mayBeEscape = text[index] == '\\' && index + 1 < text.size();
        const size_t place = mayBeEscape ? kEscapeLetters.find(text[index + 1]) : std::string_view::npos;
        if (place == std::string_view::npos) {
            plain += text[index];
        } else {
            plain += kEscapedCharacters[place];
            ++index;
        }
    }
    return plain;
}

} // namespace

IniFile::Key IniFile::Key::Parse(std::string_view key) {
    const size_t slash = key.rfind('/');
    if (slash == std::string_view::npos)
        return {"", std::string(key)};
    return {std::string(key.substr(0, slash)), std::string(key.substr(slash + 1))};
}

bool IniFile::Key::CanBeStored() const {
    return !name.empty() && (section + name).find_first_of("=;[]\r\n") == std::string::npos;
}

IniFile::IniFile(std::filesystem::path path, std::string heading)
    : mPath(std::move(path)), mHeading(std::move(heading)) {
    if (!std::filesystem::exists(mPath))
        return;
    // Text mode would end the file at a Ctrl+Z inside a value.
    std::ifstream stream(mPath, std::ios::binary);
    std::string section;
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        if (line.starts_with(kByteOrderMark))
            line.erase(0, kByteOrderMark.size());
        if (line.starts_with('[') && line.ends_with(']'))
            section = line.substr(1, line.size() - 2);
        else
            ReadEntry(section, line);
    }
    if (!stream.eof())
        throw std::runtime_error("The file cannot be read");
}

void IniFile::ReadEntry(const std::string& section, std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    std::string_view name = line.substr(0, equals);
    const bool isItem = name.ends_with(kArraySuffix);
    if (isItem)
        name.remove_suffix(kArraySuffix.size());
    const Key key{section, std::string(name)};
    if (!key.CanBeStored())
        return;

    std::string text = Unescape(line.substr(equals + 1));
    Value& value = mValues[key];
    if (!isItem)
        value = std::move(text);
    else if (Items* const items = std::get_if<Items>(&value))
        items->push_back(std::move(text));
    else
        value = Items{std::move(text)};
}

void IniFile::Save() const {
    const std::filesystem::path draft = std::filesystem::path(mPath) += ".new";
    std::ofstream stream(draft);
    Write(stream);
    stream.close();
    if (!stream)
        throw std::runtime_error("The file cannot be written");
    std::filesystem::rename(draft, mPath);
}

void IniFile::Write(std::ostream& stream) const {
    stream << "; " << Escape(mHeading) << '\n';
    std::string_view section;
    for (const auto& [key, value] : mValues) {
        if (std::exchange(section, key.section) != key.section)
            stream << "\n[" << section << "]\n";
        if (const Items* const items = std::get_if<Items>(&value)) {
            for (const std::string& item : *items)
                stream << key.name << kArraySuffix << '=' << Escape(item) << '\n';
        } else {
            stream << key.name << '=' << Escape(std::get<std::string>(value)) << '\n';
        }
    }
}

bool IniFile::HasNode(std::string_view path) const {
    return mValues.contains(Key::Parse(path)) || !GetKeyNames(path).empty();
}

std::vector<std::string> IniFile::GetKeyNames(std::string_view section) const {
    std::vector<std::string> names;
    for (const auto& [key, value] : mValues) {
        if (key.section == section)
            names.push_back(key.name);
    }
    return names;
}

const std::string& IniFile::GetText(std::string_view key) const {
    return std::get<std::string>(mValues.at(Key::Parse(key)));
}

void IniFile::SetText(std::string_view key, std::string text) {
    Set(key, std::move(text));
}

IniFile::Items IniFile::GetItems(std::string_view key) const {
    const auto entry = mValues.find(Key::Parse(key));
    const Items* const items = entry == mValues.end() ? nullptr : std::get_if<Items>(&entry->second);
    return items ? *items : Items();
}

void IniFile::SetItems(std::string_view key, Items items) {
    if (items.empty())
        mValues.erase(Key::Parse(key));
    else
        Set(key, std::move(items));
}

void IniFile::Set(std::string_view key, Value value) {
    Key parsed = Key::Parse(key);
    if (!parsed.CanBeStored())
        throw std::invalid_argument("The key would not survive in an ini file");
    mValues.insert_or_assign(std::move(parsed), std::move(value));
}

} // namespace Inivault
