// Line breaking of UTF-8 text: hard breaks at '\n', soft wrapping at spaces and between CJK
// characters.
#include "runtime/text/text_layout.h"

#include <algorithm>

namespace rt {
namespace {

struct Glyph {
    char32_t code;
    std::size_t begin;  // byte offsets into the paragraph
    std::size_t end;
};

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `pos`; returns its byte length (1 for a malformed byte).
std::size_t decodeOne(std::string_view text, std::size_t pos, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        code = kReplacement;
        return 1;
    }
    if (pos + length > text.size()) {
        code = kReplacement;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            code = kReplacement;
            return 1;
        }
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    code = value;
    return length;
}

std::vector<Glyph> decodeGlyphs(std::string_view text) {
    std::vector<Glyph> glyphs;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        const std::size_t length = decodeOne(text, pos, code);
        glyphs.push_back({code, pos, pos + length});
        pos += length;
    }
    return glyphs;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters. Korean
// puts spaces between its words and, like the European languages, breaks only there.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Characters that must not begin a line.
bool isClosing(char32_t c) {
    static constexpr char32_t kClosing[] = {',',    '.',    '!',    '?',    ';',    ':',    ')',
                                            ']',    '}',    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01,
                                            0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300B, 0x3009, 0x300D,
                                            0x300F, 0x3011, 0x201D, 0x2019, 0x2026, 0xFF5E, 0x30FC};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Characters that must not end a line.
bool isOpening(char32_t c) {
    static constexpr char32_t kOpening[] = {'(',    '[',    '{',    0xFF08, 0x300A, 0x3008,
                                            0x300C, 0x300E, 0x3010, 0x201C, 0x2018};
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

// May a line end between glyphs[at - 1] and glyphs[at]?
bool canBreakBefore(const std::vector<Glyph>& glyphs, std::size_t at) {
    const char32_t before = glyphs[at - 1].code;
    const char32_t after = glyphs[at].code;
    if (isSpace(before) || isSpace(after)) return true;
    if (isClosing(after) || isOpening(before)) return false;
    return isCjk(before) || isCjk(after);
}

void wrapParagraph(std::string_view paragraph, float maxWidth, const TextLayout::Measure& measure,
                   std::size_t maxLines, std::vector<std::string>& lines) {
    const std::vector<Glyph> glyphs = decodeGlyphs(paragraph);
    const std::size_t count = glyphs.size();
    const auto slice = [&](std::size_t from, std::size_t to) {
        return from >= to
                   ? std::string_view()
                   : paragraph.substr(glyphs[from].begin, glyphs[to - 1].end - glyphs[from].begin);
    };
    std::size_t start = 0;
    while (lines.size() < maxLines) {
        // Greedy: the longest run of glyphs from `start` that fits (trailing spaces may overhang).
        std::size_t fit = start;
        while (fit < count &&
               (isSpace(glyphs[fit].code) || measure(slice(start, fit + 1)) <= maxWidth)) {
            ++fit;
        }
        if (fit == count) {
            std::size_t end = count;
            while (end > start && isSpace(glyphs[end - 1].code)) --end;
            lines.emplace_back(slice(start, end));
            return;
        }
        std::size_t cut = fit;
        while (cut > start && !canBreakBefore(glyphs, cut)) --cut;
        if (cut == start) cut = std::max(fit, start + 1);  // one word too wide: cut it

        std::size_t end = cut;
        while (end > start && isSpace(glyphs[end - 1].code)) --end;
        lines.emplace_back(slice(start, end));
        start = cut;
        while (start < count && isSpace(glyphs[start].code)) ++start;
        if (start == count) return;
    }
}

}  // namespace

std::vector<std::string> TextLayout::breakLines(std::string_view text, float maxWidth,
                                                const Measure& measure, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (lines.size() < maxLines) {
        const std::size_t newline = text.find('\n', from);
        const std::string_view paragraph = text.substr(
            from, newline == std::string_view::npos ? std::string_view::npos : newline - from);
        if (maxWidth > 0 && !paragraph.empty()) {
            wrapParagraph(paragraph, maxWidth, measure, maxLines, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) break;
        from = newline + 1;
    }
    return lines;
}

}  // namespace rt
