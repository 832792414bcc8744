/*
 * Reads a font's family and style names from its name table, and its bold and italic bits from
 * head, into an rt_font_info. name scans the name records for one name ID and keeps the
 * best-ranked entry that decodes to something. decodeFontName turns the entry's bytes into UTF-8.
 */
#include "runtime/common/FontNames.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/common/FontTables.h"
#include "runtime/common/Utf8.h"

namespace gfxrt {

namespace {

constexpr int familyId = 1;
constexpr int subfamilyId = 2;
constexpr int unicode = 0;
constexpr int macintosh = 1;
constexpr int windows = 3;
constexpr int englishUnitedStates = 0x409;

// Records are 12 bytes each from offset 6: platform, encoding, language, name ID, length and
// string offset. The string offset counts from the string area, whose start is given at table
// offset 4.
std::string name(const FontReader& file, const FontReader::Table& table, int nameId) {
    if (table.length < 6) return "";
    const std::size_t count = file.u16(table.offset + 2);
    const std::size_t strings = table.offset + file.u16(table.offset + 4);
    std::string best;
    int bestRank = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = table.offset + 6 + 12 * i;
        if (record + 12 > table.offset + table.length) break;
        if (static_cast<int>(file.u16(record + 6)) != nameId) continue;
        const int platform = static_cast<int>(file.u16(record));
        // Rank 4 is English (United States) Windows, 3 other Windows, 2 Macintosh and 1 the rest.
        // Only a strictly higher rank replaces the kept name, so the first entry of a rank wins,
        // and one that decodes empty is passed over.
        int rank = 1;
        if (platform == windows) {
            rank = file.u16(record + 4) == englishUnitedStates ? 4 : 3;
        } else if (platform == macintosh) {
            rank = 2;
        }
        const std::size_t length = file.u16(record + 8);
        const std::size_t offset = strings + file.u16(record + 10);
        if (rank <= bestRank || !file.has(offset, length)) continue;
        if (std::string decoded = decodeFontName(file.at(offset), length, platform); !decoded.empty()) {
            best = std::move(decoded);
            bestRank = rank;
        }
    }
    return best;
}

void copyName(char* out, std::size_t capacity, const std::string& value) {
    // Truncates to leave room for the terminating NUL.
    const std::size_t n = std::min(value.size(), capacity - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
}

}  // namespace

std::string decodeFontName(const unsigned char* bytes, std::size_t length, int platform) {
    std::string out;
    if (platform != unicode && platform != windows) {
        for (std::size_t i = 0; i < length; ++i) appendUtf8(out, bytes[i]);
        return out;
    }
    const auto unit = [&](std::size_t i) { return static_cast<char32_t>((bytes[i] << 8) | bytes[i + 1]); };
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        char32_t c = unit(i);
        // A high surrogate followed by a low one is joined: 0xD83D then 0xDE00 give 0x1F600. A
        // lone surrogate is passed on as it is, and an odd last byte is dropped by the loop bound.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, c);
    }
    return wellFormedUtf8(out.c_str());
}

bool readFontNames(const unsigned char* data, std::size_t size, rt_font_info& out) {
    // Zeroed first, so a failure leaves everything empty, and a missing head leaves bold and
    // italic at 0 while still returning true.
    std::memset(&out, 0, sizeof out);
    if (data == nullptr) return false;
    const FontReader file(data, size);
    const auto names = file.table("name");
    if (!names) return false;
    copyName(out.family_name, sizeof out.family_name, name(file, *names, familyId));
    copyName(out.style_name, sizeof out.style_name, name(file, *names, subfamilyId));
    // head's macStyle: bit 0 bold, bit 1 italic.
    if (const auto head = file.table("head"); head && head->length >= 46) {
        const std::uint32_t style = file.u16(head->offset + 44);
        out.bold = (style & 1) != 0 ? 1 : 0;
        out.italic = (style & 2) != 0 ? 1 : 0;
    }
    return true;
}

}  // namespace gfxrt
