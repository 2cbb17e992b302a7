/*
 * Decodes text one character at a time, copying what is valid and no control character, and
 * writing the bytes of the rest as \xNN.
 */
#include "app/shown_text.h"

#include <cstdio>

#include "hosts/headless/script_text.h"

namespace app {

std::string ShownText(std::string_view text) {
    std::string shown;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const auto c = hosts::headless::DecodeUtf8At(text, pos);
        // C1 controls as well: some terminals take U+009B as the start of a control sequence.
        if (c && *c >= 0x20 && !(*c >= 0x7F && *c <= 0x9F)) {
            shown += text.substr(start, pos - start);
            continue;
        }
        // A control character is escaped whole, so U+009B becomes \xC2\x9B; where decoding fails,
        // one byte is escaped and decoding resumes at the next.
        pos = c ? pos : start + 1;
        for (size_t i = start; i < pos; ++i) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(uint8_t(text[i])));
            shown += escaped;
        }
    }
    return shown;
}

std::string ShownLines(std::string_view text) {
    std::string shown;
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
        shown += ShownText(text.substr(0, end)) + '\n';
    // What follows the last line end, perhaps nothing, gets no line end added.
    return shown + ShownText(text);
}

}  // namespace app
