/*
 * Validates, repairs and converts UTF-8. sequenceLength measures the well-formed sequence at the
 * front of the text. wellFormedUtf8 and codePoints walk the text with it, replacing each byte that
 * begins no well-formed sequence with U+FFFD and moving on by that one byte. appendUtf8 encodes a
 * single code point.
 */
#include "runtime/common/Utf8.h"

#include <cstddef>
#include <string_view>

namespace gfxrt {

namespace {

// This is U+FFFD in UTF-8.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at the start of `rest`, 0 when
// there is none. The second byte's range rules out overlong forms,
// surrogates and code points above U+10FFFF.
std::size_t sequenceLength(std::string_view rest) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    const unsigned char lead = byte(0);
    // ASCII bytes stand alone.
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are excluded because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte of at least A0, ruling out overlong forms; ED allows at most 9F,
        // ruling out the surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90, ruling out overlong forms; F4 allows at most 8F, capping the
        // result at U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is rejected, so its lead byte becomes one
    // replacement character.
    if (rest.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

std::string wellFormedUtf8(const char* text) {
    // A null pointer is read as empty text.
    std::string_view rest = text ? text : "";
    std::string out;
    // Well-formed input comes out exactly this long; each replaced byte grows the output by two
    // bytes.
    out.reserve(rest.size());
    while (!rest.empty()) {
        const std::size_t length = sequenceLength(rest);
        if (length == 0) {
            out += replacement;
            rest.remove_prefix(1);
        } else {
            out += rest.substr(0, length);
            rest.remove_prefix(length);
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        // For example, U+00E9 takes the next branch and comes out as C3 A9.
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length == 0) {
            out += U'\uFFFD';
            text.remove_prefix(1);
            continue;
        }
        const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
        // The lead byte keeps 7 minus length bits: a mask of 1F for two bytes, 0F for three, 07
        // for four. For example, C3 A9 gives (03 << 6) | 29 = E9.
        char32_t c = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
        out += c;
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace gfxrt
