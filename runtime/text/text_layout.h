// Line breaking of UTF-8 text: hard breaks at '\n', soft wrapping at spaces and between CJK
// characters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextLayout {
  public:
    // Width of a piece of text in the units of the limit (design units for a label's font).
    using Measure = std::function<float(std::string_view)>;

    // Splits `text` into lines. Every '\n' ends a line. With `maxWidth` > 0 a line that measures
    // more is wrapped: after a run of spaces (the spaces are dropped), or between two characters
    // when either is CJK (never before closing or after opening punctuation); a word wider than
    // the limit on its own is cut between characters, keeping at least one character a line.
    // Breaking stops after `maxLines` lines; the rest of the text is not looked at.
    static std::vector<std::string> breakLines(std::string_view text, float maxWidth,
                                               const Measure& measure,
                                               std::size_t maxLines = SIZE_MAX);
};

}  // namespace rt
