/*
 * Compares each video state with the last one and with a record of what the terminal holds, and
 * writes only the difference. Frame first finds the blank rows, then the rows that fit, then draws
 * cells and cursor or else the size message, and last remembers its inputs. Two records serve the
 * comparison: the last frame's raw text, which is quick to check but valid only in the same look
 * and row layout, and the cells last sent, which hold until the terminal is cleared or
 * invalidated.
 */
#include "hosts/terminal/screen_renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "hosts/terminal/row_fit.h"

namespace hosts::terminal {

namespace {

constexpr int Columns = pc::TextColumns;
// DECSCUSR shapes: blinking block and blinking underline, as the VGA's cursor blinks.
constexpr int BlockCursor = 1, UnderlineCursor = 3;

// The no-break space looks the same as a space, so both count as blank.
bool IsBlank(char32_t c) {
    return c == U' ' || c == 0xA0;
}

// A cursor placed outside the screen counts as hidden. RowsShown also relies on this test before
// it uses the cursor's row as an index.
bool CursorVisible(const pc::VideoState& video) {
    return !video.CursorHidden() && video.cursorRow < video.rows && video.cursorColumn < Columns;
}

// Gaps of unchanged cells up to this long may be rewritten rather than jumped over.
constexpr int MaxRewrittenGap = 8;

}  // namespace

// Every record of the terminal's state has to go together. The empty cell list makes the next
// frame clear and redraw, and shape 0 equals no real shape, so the cursor's shape is sent again.
// The height for which a resize was last requested is kept, so a resize does not lead to another
// request for the same height.
void ScreenRenderer::Invalidate() {
    shown_.clear();
    cursorVisibilityKnown_ = false;
    cursorShape_ = 0;
    messageShown_ = false;
    lastValid_ = false;
    writer_.Forget();
}

ScreenRenderer::CursorState ScreenRenderer::CursorOf(const pc::VideoState& video) {
    return {video.cursorColumn, video.cursorRow, video.cursorStart, video.cursorEnd};
}

bool ScreenRenderer::SameAsLastFrame(const pc::VideoState& video, TerminalSize size) const {
    return SameLookAsLastFrame(video) && size == lastSize_ && CursorOf(video) == lastCursor_ &&
           std::memcmp(video.text, lastText_.data(), lastText_.size()) == 0;
}

bool ScreenRenderer::SameLookAsLastFrame(const pc::VideoState& video) const {
    return lastValid_ && video.look == lastLook_;
}

void ScreenRenderer::Remember(const pc::VideoState& video, TerminalSize size) {
    lastValid_ = true;
    lastSize_ = size;
    lastLook_ = video.look;
    lastCursor_ = CursorOf(video);
    lastText_.assign(video.text, video.text + video.rows * Columns * 2);
}

std::string_view ScreenRenderer::Frame(const pc::VideoState& video, TerminalSize size) {
    if (!video.text || SameAsLastFrame(video, size)) return {};
    // A cell of the same look whose character and attribute are those of the last frame shows
    // right already; in another look every cell is looked at again.
    const bool sameLook = SameLookAsLastFrame(video);
    // Points into the remembered text of the last frame. Null means that nothing is known to be
    // right and each cell must be worked out.
    const uint8_t* before = sameLook ? lastText_.data() : nullptr;
    if (!sameLook) {
        // Character table and pens depend on the look, so they are renewed before FindBlankRows,
        // which already uses both through Wanted.
        characters_ = &glyphs_.For(video);
        penKnown_.reset();
    }
    FindBlankRows(video, before);
    const std::optional<std::vector<int>>& rows = RowsShown(video, size);
    if (!rows) {
        ShowSizeMessage(video, size);
    } else {
        // The screen is started afresh when the message covers it, when the number of rows shown
        // changes or when its contents are unknown.
        if (messageShown_ || shownRows_ != int(rows->size()) || shown_.empty()) {
            writer_.ClearScreen();
            // The filler lies above the last Unicode character, 0x10FFFF, so it equals no wanted
            // cell and every position is drawn.
            shown_.assign(rows->size() * Columns, Cell{0xFFFFFFFF, {}});
            shownRows_ = int(rows->size());
            messageShown_ = false;
            // The clear wiped the cells whose text has not changed as well; with the old text
            // still in use they would be skipped and stay empty.
            before = nullptr;
        }
        // Where rows moved, a terminal row shows another screen row than before.
        if (*rows != shownRowsOf_) before = nullptr;
        // If the hidden row of 25 moves from 20 to 5, terminal rows 5 to 19 each show the next
        // screen row. DrawCells then compares with the cells sent, which are kept by terminal row.
        shownRowsOf_ = *rows;
        DrawCells(video, *rows, before);
        DrawCursor(video, *rows);
    }
    // This must come after the drawing, because it overwrites the text that the comparison pointer
    // refers to.
    Remember(video, size);
    const std::string_view bytes = writer_.Take();
    // A change may need no bytes, such as a new foreground under a space. An empty frame is then
    // returned without the synchronization marks.
    if (bytes.empty() || !options_.synchronizedOutput) return bytes;
    synchronized_.assign("\x1b[?2026h").append(bytes).append("\x1b[?2026l");
    return synchronized_;
}

const std::optional<std::vector<int>>& ScreenRenderer::RowsShown(const pc::VideoState& video,
                                                                 TerminalSize size) {
    // The cursor's row is marked in a copy. The original depends on the text alone, so it stays
    // right when the cursor leaves a row whose text did not change.
    fitQuery_ = blankRows_;
    if (CursorVisible(video)) fitQuery_[video.cursorRow] = false;
    if (fitSize_ != size || fitQuery_ != fitBlank_) {
        fitBlank_ = fitQuery_;
        fitSize_ = size;
        // Only rows can give way; a terminal with too few columns gets the message whatever its
        // height.
        fit_ = size.columns >= Columns ? FitRows(fitBlank_, size.rows) : std::nullopt;
    }
    return fit_;
}

// Works a pen out once per attribute and look; Frame drops them all when the look changes.
const Pen& ScreenRenderer::PenFor(const pc::VideoState& video, uint8_t attribute) {
    if (!penKnown_[attribute]) pens_[attribute] = PenOf(video, attribute, options_.depth);
    penKnown_[attribute] = true;
    return pens_[attribute];
}

ScreenRenderer::Cell ScreenRenderer::Wanted(const pc::VideoState& video, int column, int row) {
    // Evening out the invisible differences here makes such cells compare equal in DrawCells, so
    // nothing is sent for them.
    Cell cell{(*characters_)[video.Character(column, row)],
              PenFor(video, video.Attribute(column, row))};
    // A blank shows only its background (and an underline): any foreground will do.
    if (IsBlank(cell.character) && !cell.pen.underline) {
        cell.pen.foreground = AnyColour;
        cell.pen.blink = false;
    }
    return cell;
}

// Rows equal to the last frame keep their earlier answer, which is why the list outlives the
// frame.
void ScreenRenderer::FindBlankRows(const pc::VideoState& video, const uint8_t* before) {
    if (blankRows_.size() != video.rows) {
        blankRows_.assign(video.rows, false);
        before = nullptr;
    }
    // Black is taken as the terminal colour of attribute 0, so other backgrounds that map to the
    // same colour also count as black.
    const TerminalColour black = PenFor(video, 0x00).background;
    for (int row = 0; row < video.rows; ++row) {
        const size_t rowStart = size_t(row) * Columns * 2;
        if (before && std::memcmp(video.text + rowStart, before + rowStart, Columns * 2) == 0)
            continue;
        bool blank = true;
        for (int column = 0; column < Columns && blank; ++column) {
            const Cell cell = Wanted(video, column, row);
            blank = IsBlank(cell.character) && !cell.pen.underline && cell.pen.background == black;
        }
        blankRows_[size_t(row)] = blank;
    }
}

// The text comparison skips whole rows, then single cells, without working out a pen. What is left
// is compared with the cell last sent, since different text can look the same.
void ScreenRenderer::DrawCells(const pc::VideoState& video, const std::vector<int>& rows,
                               const uint8_t* before) {
    for (int row = 0; row < int(rows.size()); ++row) {
        Cell* shownRow = &shown_[size_t(row) * Columns];
        // The source is a screen row, the target a terminal row: with rows 0, 1 and 3 shown,
        // terminal row 2 reads screen row 3.
        const size_t rowStart = size_t(rows[size_t(row)]) * Columns * 2;
        if (before && std::memcmp(video.text + rowStart, before + rowStart, Columns * 2) == 0)
            continue;
        for (int column = 0; column < Columns; ++column) {
            const size_t at = rowStart + size_t(column) * 2;
            if (before && video.text[at] == before[at] && video.text[at + 1] == before[at + 1])
                continue;
            const Cell cell = Wanted(video, column, rows[size_t(row)]);
            if (cell == shownRow[column]) continue;
            // Rewriting a short gap of unchanged cells may cost less than moving over it.
            const int from = writer_.Column();
            if (writer_.CursorKnown() && writer_.Row() == row && from < column &&
                column - from <= MaxRewrittenGap) {
                // With the cursor at column 10 and the change at 13, cells 10 to 12 are
                // candidates. They are put without setting a pen, so each must fit the current
                // one, and their total cost may not exceed that of the move.
                size_t rewrite = 0;
                bool fits = true;
                for (int c = from; c < column && fits; ++c) {
                    fits = writer_.Fits(shownRow[c].pen);
                    rewrite += writer_.PutCost(shownRow[c].character);
                }
                if (fits && rewrite <= writer_.MoveCost(column, row))
                    for (int c = from; c < column; ++c)
                        writer_.Put(shownRow[c].character, Columns - 1);
            }
            writer_.MoveTo(column, row);
            writer_.SetPen(cell.pen);
            writer_.Put(cell.character, Columns - 1);
            // Keeps the record in step with what was sent; later frames skip cells on the strength
            // of it.
            shownRow[column] = cell;
        }
    }
}

// Runs after the cells, since drawing them moves the terminal's cursor.
void ScreenRenderer::DrawCursor(const pc::VideoState& video, const std::vector<int>& rows) {
    // The cursor's row is never blank, so it is among the rows shown.
    const auto shownAt = std::find(rows.begin(), rows.end(), int(video.cursorRow));
    // FitRows may drop a status line that holds text, and the cursor with it; the cursor is then
    // hidden.
    const bool visible = CursorVisible(video) && shownAt != rows.end();
    if (visible) {
        writer_.MoveTo(video.cursorColumn, int(shownAt - rows.begin()));
        const int lines = video.CursorLastLine() - video.CursorFirstLine() + 1;
        // Half the character height or more makes a block: of 16 lines, 8 give a block and 2 an
        // underline.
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

// Draws the message once for each terminal size and screen height, then leaves it standing.
void ScreenRenderer::ShowSizeMessage(const pc::VideoState& video, TerminalSize size) {
    if (messageShown_ && messageSize_ == size && messageScreenRows_ == video.rows) return;
    messageSize_ = size;
    messageScreenRows_ = video.rows;
    writer_.ClearScreen();
    writer_.Raw("\x1b[?25l");
    cursorVisible_ = false;
    // Recording the cursor as hidden makes DrawCursor show it again once the screen fits.
    cursorVisibilityKnown_ = true;
    // Ask once for each screen height; terminals that allow it grow, the others ignore it.
    if (resizeAskedRows_ != video.rows) {
        writer_.Raw("\x1b[8;" + std::to_string(video.rows) + ";" + std::to_string(Columns) + "t");
        resizeAskedRows_ = video.rows;
    }
    const std::vector<std::string> lines = SizeMessage(video.rows, size);
    for (size_t i = 0; i < lines.size(); ++i) {
        writer_.MoveTo(0, int(i));
        writer_.Raw(lines[i]);
        // The raw text has moved the terminal's cursor, so the writer's idea of its position is
        // dropped before the next move.
        writer_.Forget();
    }
    // The message has replaced the screen, so no cell may be taken as still shown.
    shown_.clear();
    shownRowsOf_.clear();
    messageShown_ = true;
}

std::vector<std::string> ScreenRenderer::SizeMessage(int screenRows, TerminalSize size) {
    const auto dimensions = [](int columns, int rows) {
        return std::to_string(columns) + " x " + std::to_string(rows);
    };
    std::string text = "BLOXEN needs a terminal of at least " +
                       dimensions(Columns, RowsNeeded(screenRows)) + " characters for its " +
                       std::to_string(screenRows) + "-row screen; this one has " +
                       dimensions(size.columns, size.rows) + ". Make it larger";
    if (screenRows > pc::MaxTextRows / 2)
        text += ", or start again and answer 2 to the first question for the " +
                std::to_string(pc::MaxTextRows / 2) + "-row screen (" +
                dimensions(Columns, RowsNeeded(pc::MaxTextRows / 2)) + ")";
    text += ", or play in a window: bloxen --window. The game waits meanwhile; Ctrl-C leaves.";
    std::vector<std::string> lines;
    // At least 1, because with a width of 0 the loop that cuts long words would remove nothing and
    // never end.
    const size_t width = size_t(std::max(size.columns, 1));
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        // The 1 is the space between: at width 20, a line of 15 and a word of 5 need 21, so the
        // word starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        while (word.size() > width) {  // a word wider than the terminal is cut into pieces
            // The line is empty by now, since such a word never fits behind another, so the pieces
            // stay in order. At width 5, a word of 12 gives two full lines and leaves 2 characters
            // to start the next.
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    // Lines below the terminal's last row are dropped, so a very small terminal shows only the
    // start of the message.
    if (lines.size() > size_t(std::max(size.rows, 1))) lines.resize(size_t(std::max(size.rows, 1)));
    return lines;
}

}  // namespace hosts::terminal
