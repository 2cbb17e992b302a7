/*
 * Builds the text row by row: code page 437 to Unicode, trailing blanks cut, then UTF-8 or one
 * plain byte per character. A video state that is not in a text mode gives an empty string.
 */
#include "hosts/terminal/closing_text.h"

#include <vector>

#include "pc/cp437.h"

namespace hosts::terminal {

std::string ClosingText(const pc::VideoState& video, bool utf8, const NarrowCharset& narrow) {
    if (!video.text) return {};
    std::vector<std::string> rows;
    size_t lastNonBlank = 0;
    for (int row = 0; row < video.rows; ++row) {
        std::u32string line;
        for (int column = 0; column < pc::TextColumns; ++column)
            line += pc::Cp437ToUnicode[video.Character(column, row)];
        while (!line.empty() && (line.back() == U' ' || line.back() == 0xA0)) line.pop_back();
        std::string text;
        for (char32_t c : line) text += utf8 ? pc::Utf8(c) : std::string(1, narrow.Glyph(c).plain);
        rows.push_back(text);
        // A count, not an index: with the last text in row 4 it is 5, so blank rows above that one
        // are kept.
        if (!text.empty()) lastNonBlank = rows.size();
    }
    std::string text;
    for (size_t i = 0; i < lastNonBlank; ++i) text += rows[i] + "\r\n";
    return text;
}

}  // namespace hosts::terminal
