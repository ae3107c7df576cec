#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Inivault {

/// The content of one UTF-8 ini file. A key is "Name" or "Section/Name", and case counts.
///
///     CurrentSkinIndex=1
///     [Window]
///     Title=One line\nand another
///     Recent[]=first item of an array
///     Recent[]=second item
///
/// Operations raise `std::exception` for a key that is missing or cannot be stored, and when the disk fails.
class IniFile {
public:
    using Items = std::vector<std::string>;

    /// A missing file reads as empty, and lines that make no sense are dropped. `heading` is saved as a comment.
    IniFile(std::filesystem::path path, std::string heading);

    /// Replaces the file in one step, so that a failure leaves the old one whole.
    void Save() const;

    /// True for a key, and for a section that has keys.
    bool HasNode(std::string_view path) const;

    /// In ascending order. The empty section holds the keys that have none.
    std::vector<std::string> GetKeyNames(std::string_view section) const;

    const std::string& GetText(std::string_view key) const;
    void SetText(std::string_view key, std::string text);

    /// Empty for a key that holds no array.
    Items GetItems(std::string_view key) const;
    /// An empty array removes the key.
    void SetItems(std::string_view key, Items items);

private:
    struct Key {
        std::string section;
        std::string name;

        static Key Parse(std::string_view key);
        bool CanBeStored() const;
        auto operator<=>(const Key&) const = default;
    };
    using Value = std::variant<std::string, Items>;

    void ReadEntry(const std::string& section, std::string_view line);
    void Write(std::ostream& stream) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path mPath;
    std::string mHeading;
    std::map<Key, Value> mValues;
};

} // namespace Inivault
