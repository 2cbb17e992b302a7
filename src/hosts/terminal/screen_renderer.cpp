#include "hosts/terminal/screen_renderer.h"

#include <bitset>
#include <cstring>

#include "pc/cp437.h"

namespace hosts::terminal {

namespace {

constexpr int Columns = pc::TextColumns;
// DECSCUSR shapes: blinking block and blinking underline, as the VGA's cursor blinks.
constexpr int BlockCursor = 1, UnderlineCursor = 3;

bool IsBlank(char32_t c) {
    return c == U' ' || c == 0xA0;
}

// Gaps of unchanged cells up to this long may be rewritten rather than jumped over.
constexpr int MaxRewrittenGap = 8;

}  // namespace

void ScreenRenderer::Invalidate() {
    shown_.clear();
    cursorVisibilityKnown_ = false;
    cursorShape_ = 0;
    messageShown_ = false;
    lastValid_ = false;
    writer_.Forget();
}

bool ScreenRenderer::SameAsLastFrame(const pc::VideoState& v, TerminalSize size) const {
    const pc::VideoState& l = lastVideo_;
    return lastValid_ && size == lastSize_ && v.rows == l.rows && v.monochrome == l.monochrome &&
           v.blink == l.blink && v.glyphHeight == l.glyphHeight &&
           v.cursorColumn == l.cursorColumn && v.cursorRow == l.cursorRow &&
           v.cursorStart == l.cursorStart && v.cursorEnd == l.cursorEnd && v.palette == l.palette &&
           v.dac == l.dac && v.font == l.font &&
           std::memcmp(v.text, lastText_.data(), lastText_.size()) == 0;
}

bool ScreenRenderer::SameLookAsLastFrame(const pc::VideoState& v) const {
    const pc::VideoState& l = lastVideo_;
    return lastValid_ && v.rows == l.rows && v.monochrome == l.monochrome && v.blink == l.blink &&
           v.glyphHeight == l.glyphHeight && v.palette == l.palette && v.dac == l.dac &&
           v.font == l.font;
}

void ScreenRenderer::Remember(const pc::VideoState& video, TerminalSize size) {
    lastValid_ = true;
    lastSize_ = size;
    lastVideo_ = video;
    lastVideo_.text = nullptr;
    lastText_.assign(video.text, video.text + video.rows * Columns * 2);
}

std::string ScreenRenderer::Frame(const pc::VideoState& video, TerminalSize size) {
    if (!video.text || SameAsLastFrame(video, size)) return {};
    bool sameLook = SameLookAsLastFrame(video);
    textBefore_.swap(lastText_);
    Remember(video, size);
    if (size.columns < Columns || size.rows < video.rows) {
        ShowSizeMessage(video, size);
    } else {
        if (messageShown_ || shownRows_ != video.rows || shown_.empty()) {
            writer_.ClearScreen();
            shown_.assign(size_t(video.rows) * Columns, Cell{0xFFFFFFFF, {}});
            shownRows_ = video.rows;
            messageShown_ = false;
            sameLook = false;
        }
        DrawCells(video, sameLook ? textBefore_.data() : nullptr);
        DrawCursor(video);
    }
    std::string bytes = writer_.Take();
    if (bytes.empty() || !options_.synchronizedOutput) return bytes;
    return "\x1b[?2026h" + bytes + "\x1b[?2026l";
}

void ScreenRenderer::DrawCells(const pc::VideoState& video, const uint8_t* before) {
    const std::array<char32_t, 256>& characters = glyphs_.For(video);
    // Only the attributes of changed cells need their colours worked out.
    std::array<Pen, 256> pens;
    std::bitset<256> penKnown;
    auto pen = [&](uint8_t attribute) -> const Pen& {
        if (!penKnown[attribute]) pens[attribute] = PenOf(video, attribute, options_.depth);
        penKnown[attribute] = true;
        return pens[attribute];
    };
    auto wanted = [&](int column, int row) {
        Cell cell{characters[video.Character(column, row)], pen(video.Attribute(column, row))};
        // A blank shows only its background (and an underline): any foreground will do.
        if (IsBlank(cell.character) && !cell.pen.underline) {
            cell.pen.foreground = AnyColour;
            cell.pen.blink = false;
        }
        return cell;
    };
    for (int row = 0; row < video.rows; ++row) {
        Cell* shownRow = &shown_[size_t(row) * Columns];
        const size_t rowStart = size_t(row) * Columns * 2;
        if (before && std::memcmp(video.text + rowStart, before + rowStart, Columns * 2) == 0)
            continue;
        for (int column = 0; column < Columns; ++column) {
            const size_t at = rowStart + size_t(column) * 2;
            if (before && video.text[at] == before[at] && video.text[at + 1] == before[at + 1])
                continue;
            const Cell cell = wanted(column, row);
            if (cell == shownRow[column]) continue;
            // Rewriting a short gap of unchanged cells may cost less than moving over it.
            const int from = writer_.Column();
            if (writer_.CursorKnown() && writer_.Row() == row && from < column &&
                column - from <= MaxRewrittenGap) {
                size_t rewrite = 0;
                bool fits = true;
                for (int c = from; c < column && fits; ++c) {
                    fits = writer_.Fits(shownRow[c].pen);
                    rewrite += pc::Utf8(shownRow[c].character).size();
                }
                if (fits && rewrite <= writer_.MoveCost(column, row))
                    for (int c = from; c < column; ++c)
                        writer_.Put(shownRow[c].character, Columns - 1);
            }
            writer_.MoveTo(column, row);
            writer_.SetPen(cell.pen);
            writer_.Put(cell.character, Columns - 1);
            shownRow[column] = cell;
        }
    }
}

void ScreenRenderer::DrawCursor(const pc::VideoState& video) {
    const bool visible =
        !video.CursorHidden() && video.cursorRow < video.rows && video.cursorColumn < Columns;
    if (visible) {
        writer_.MoveTo(video.cursorColumn, video.cursorRow);
        const int lines = video.CursorLastLine() - video.CursorFirstLine() + 1;
        const int shape = lines * 2 >= video.glyphHeight ? BlockCursor : UnderlineCursor;
        if (options_.cursorShapes && shape != cursorShape_) {
            writer_.Raw("\x1b[" + std::to_string(shape) + " q");
            cursorShape_ = shape;
        }
    }
    if (!cursorVisibilityKnown_ || visible != cursorVisible_) {
        writer_.Raw(visible ? "\x1b[?25h" : "\x1b[?25l");
        cursorVisible_ = visible;
        cursorVisibilityKnown_ = true;
    }
}

void ScreenRenderer::ShowSizeMessage(const pc::VideoState& video, TerminalSize size) {
    const TerminalSize needed{Columns, video.rows};
    if (messageShown_ && messageSize_ == size && messageNeeded_ == needed) return;
    messageSize_ = size;
    messageNeeded_ = needed;
    writer_.ClearScreen();
    writer_.Raw("\x1b[?25l");
    cursorVisible_ = false;
    cursorVisibilityKnown_ = true;
    // Ask once for each size needed; terminals that allow it grow, the others ignore it.
    if (resizeAskedRows_ != needed.rows) {
        writer_.Raw("\x1b[8;" + std::to_string(needed.rows) + ";" + std::to_string(needed.columns) +
                    "t");
        resizeAskedRows_ = needed.rows;
    }
    const std::vector<std::string> lines = SizeMessage(needed, size);
    for (size_t i = 0; i < lines.size(); ++i) {
        writer_.MoveTo(0, int(i));
        writer_.Raw(lines[i]);
        writer_.Forget();
    }
    shown_.clear();
    messageShown_ = true;
}

std::vector<std::string> ScreenRenderer::SizeMessage(TerminalSize needed, TerminalSize size) {
    const std::string text = "BLOXEN needs a terminal of at least " +
                             std::to_string(needed.columns) + " x " + std::to_string(needed.rows) +
                             " characters; this one has " + std::to_string(size.columns) + " x " +
                             std::to_string(size.rows) + ". Please make it larger.";
    std::vector<std::string> lines;
    const size_t width = size_t(std::max(size.columns, 1));
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        while (word.size() > width) {  // a word wider than the terminal is cut into pieces
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > size_t(std::max(size.rows, 1))) lines.resize(size_t(std::max(size.rows, 1)));
    return lines;
}

}  // namespace hosts::terminal
