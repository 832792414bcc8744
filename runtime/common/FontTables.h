// Reading a font file's tables: big-endian numbers at offsets checked
// against the file's size, and the table directory.
#ifndef VYN_RUNTIME_COMMON_FONTTABLES_H
#define VYN_RUNTIME_COMMON_FONTTABLES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace gfxrt {

class FontReader {
public:
    FontReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    // Whether `length` bytes from `offset` lie inside the file.
    [[nodiscard]] bool has(std::size_t offset, std::size_t length) const {
        return data_ != nullptr && offset <= size_ && length <= size_ - offset;
    }
    // Unchecked: the caller has checked the place with has().
    [[nodiscard]] std::uint32_t u16(std::size_t at) const { return (data_[at] << 8) | data_[at + 1]; }
    [[nodiscard]] std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }
    [[nodiscard]] std::int32_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    [[nodiscard]] const unsigned char* at(std::size_t offset) const { return data_ + offset; }

    struct Table {
        std::size_t offset;
        std::size_t length;
    };
    // The table of the four-letter tag, when the directory names one that
    // lies wholly inside the file.
    [[nodiscard]] std::optional<Table> table(std::string_view tag) const {
        if (!has(0, 12)) return std::nullopt;
        const std::size_t count = u16(4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = 12 + 16 * i;
            if (!has(record, 16)) return std::nullopt;
            if (std::memcmp(at(record), tag.data(), 4) != 0) continue;
            const Table found{u32(record + 8), u32(record + 12)};
            if (!has(found.offset, found.length)) return std::nullopt;
            return found;
        }
        return std::nullopt;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
};

}  // namespace gfxrt

#endif
