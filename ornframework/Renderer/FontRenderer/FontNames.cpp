#include "ornframework/Renderer/FontRenderer/FontNames.h"

#include "ornframework/System/File.h"

#include <optional>
#include <string>
#include <utility>

namespace Orn {
namespace {

constexpr uint32_t kTagSize = 4;
constexpr uint32_t kFileHeaderSize = 12;
constexpr uint32_t kTableRecordSize = 16;
constexpr uint32_t kNameHeaderSize = 6;
constexpr uint32_t kNameRecordSize = 12;

constexpr uint16_t kMacintoshPlatform = 1;
constexpr uint16_t kMacintoshEnglish = 0;
constexpr uint16_t kWindowsPlatform = 3;
constexpr uint16_t kWindowsEnglish = 0x409;
constexpr uint16_t kFamilyNameID = 1;
constexpr uint16_t kSubfamilyNameID = 2;

/// Bytes of a font file, taken from the front as big-endian fields.
class Fields {
public:
    explicit Fields(std::string bytes) : mBytes(std::move(bytes)) {}

    size_t GetRemaining() const { return mBytes.size() - mPosition; }

    std::string_view TakeBytes(size_t count) {
        const std::string_view bytes = std::string_view(mBytes).substr(mPosition, count);
        mPosition += bytes.size();
        return bytes;
    }

    template <class T> T Take() {
        T value = 0;
        for (const unsigned char byte : TakeBytes(sizeof(T)))
            value = static_cast<T>(value << 8 | byte);
        return value;
    }

    template <class T> void Skip() { TakeBytes(sizeof(T)); }

private:
    std::string mBytes;
    size_t mPosition = 0;
};

/// Raises a "Runtime Error" for a range that the file does not hold, as `File` does when it fails.
class FontFile {
public:
    explicit FontFile(const String& path) : mFile(path), mLength(mFile.GetLength()) {}

    void Require(uint64_t offset, uint64_t size) const {
        if (offset + size > mLength)
            Fail();
    }

    Fields Read(uint64_t offset, uint64_t size) {
        Require(offset, size);
        std::string bytes(static_cast<size_t>(size), '\0');
        if (mFile.Read(bytes.data(), static_cast<uint32_t>(size), static_cast<uint32_t>(offset)) != size)
            Fail();
        return Fields(std::move(bytes));
    }

private:
    [[noreturn]] static void Fail() {
        // The line number is the text's own, not a place in this file.
        Throw<std::runtime_error>({"Orn::ReadFontNames", R"(Renderer\FontRenderer\FontNames)", 74},
                                  "damaged font file");
    }

    File mFile;
    uint32_t mLength;
};

std::vector<uint32_t> ReadFaceOffsets(FontFile& file) {
    Fields header = file.Read(0, kFileHeaderSize);
    if (header.TakeBytes(kTagSize) != "ttcf")
        return {0};

    header.Skip<uint32_t>(); // Version
    Fields fields = file.Read(kFileHeaderSize, uint64_t{header.Take<uint32_t>()} * sizeof(uint32_t));
    std::vector<uint32_t> offsets;
    while (fields.GetRemaining() > 0)
        offsets.push_back(fields.Take<uint32_t>());
    return offsets;
}

/// Only the names are read: whether the other tables are whole is for the font engine to find when it opens the face.
std::optional<uint32_t> FindNameTable(FontFile& file, uint64_t faceOffset) {
    Fields header = file.Read(faceOffset, kFileHeaderSize);
    header.Skip<uint32_t>(); // Version
    const uint16_t tableCount = header.Take<uint16_t>();
    for (uint32_t table = 0; table < tableCount; ++table) {
        Fields record = file.Read(faceOffset + kFileHeaderSize + uint64_t{table} * kTableRecordSize, kTableRecordSize);
        const StringA tag(record.TakeBytes(kTagSize));
        if (tag.IsEmpty())
            break;
        if (tag.ToLower() == "name") {
            record.Skip<uint32_t>(); // Checksum
            return record.Take<uint32_t>();
        }
    }
    return std::nullopt;
}

struct NameRecord {
    explicit NameRecord(Fields& fields)
        : platform(fields.Take<uint16_t>()), encoding(fields.Take<uint16_t>()), language(fields.Take<uint16_t>()),
          nameID(fields.Take<uint16_t>()), length(fields.Take<uint16_t>()), offset(fields.Take<uint16_t>()) {}

    bool IsWanted() const {
        const bool isEnglish = (platform == kMacintoshPlatform && language == kMacintoshEnglish) ||
                               (platform == kWindowsPlatform && language == kWindowsEnglish);
        return isEnglish && (nameID == kFamilyNameID || nameID == kSubfamilyNameID);
    }

    uint16_t platform;
    uint16_t encoding;
    uint16_t language;
    uint16_t nameID;
    uint16_t length;
    uint16_t offset;
};

String ReadText(FontFile& file, uint64_t textsOffset, const NameRecord& record) {
    Fields fields = file.Read(textsOffset + record.offset, record.length);
    if (record.platform == kMacintoshPlatform)
        return String(fields.TakeBytes(record.length));

    std::wstring text;
    while (fields.GetRemaining() >= sizeof(wchar_t))
        text.push_back(fields.Take<wchar_t>());
    return String(text.c_str());
}

void ReadNameTable(FontFile& file, uint64_t tableOffset, std::vector<FontName>& names) {
    Fields header = file.Read(tableOffset, kNameHeaderSize);
    header.Skip<uint16_t>(); // Format
    Fields records = file.Read(tableOffset + kNameHeaderSize, header.Take<uint16_t>() * kNameRecordSize);
    const uint64_t textsOffset = tableOffset + header.Take<uint16_t>();

    FontName pending;
    while (records.GetRemaining() > 0) {
        const NameRecord record(records);
        if (!record.IsWanted())
            continue;

        const String text = ReadText(file, textsOffset, record);
        if (record.nameID == kFamilyNameID && pending.family.IsEmpty())
            pending.family = text;
        if (record.nameID == kSubfamilyNameID && pending.subfamily.IsEmpty())
            pending.subfamily = text.ToLower();
        if (!pending.family.IsEmpty() && !pending.subfamily.IsEmpty())
            names.push_back(std::exchange(pending, {}));
    }
}

} // namespace

std::vector<FontName> ReadFontNames(const String& path) {
    try {
        FontFile file(path);
        std::vector<FontName> names;
        for (const uint32_t faceOffset : ReadFaceOffsets(file)) {
            if (const std::optional<uint32_t> nameTable = FindNameTable(file, faceOffset))
                ReadNameTable(file, *nameTable, names);
        }
        return names;
    } catch (const Exception<std::runtime_error>&) {
        return {};
    }
}

} // namespace Orn
