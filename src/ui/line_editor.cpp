#include "ui/line_editor.h"

#include "display/console.h"
#include "display/screen.h"
#include "pc/keyboard_keys.h"
#include "ui/dialog_keys.h"

namespace ui {

namespace {

constexpr uint8_t Home = pc::Key("Home").make, Left = pc::Key("Left").make;
constexpr uint8_t Right = pc::Key("Right").make, End = pc::Key("End").make;
constexpr uint8_t Delete = pc::Key("Del").make;
enum Character : uint8_t { Backspace = 8, Enter = 13, Escape = 27, FirstPrintable = 32 };

struct Editor {
    uint8_t x0, y0;  // where the line starts, in the console window
    size_t maxLength;
    std::string line{};
    size_t pos = 0;  // where the next character goes, from 1
    bool done = false;
};

// A window position beyond a byte is off any window: MoveCursor ignores 0.
uint8_t Column(const Editor& editor, size_t offset) {
    const size_t column = editor.x0 + offset;
    return column <= 255 ? uint8_t(column) : 0;
}

void DeleteBeforePos(Editor& editor) {
    editor.line.erase(editor.pos - 2, 1);
    --editor.pos;
}

// Keys that mean the same as the first key and later: Backspace, Enter, Escape.
bool TakeCommonKey(Editor& editor, uint8_t key) {
    switch (key) {
        case Backspace:
            if (editor.pos > 1) DeleteBeforePos(editor);
            return true;
        case Enter:
            editor.done = true;
            return true;
        case Escape:
            editor.line.clear();
            editor.done = true;
            return true;
        default:
            return key < FirstPrintable;  // other control codes mean nothing
    }
}

// The first key: only Home and Left move, and a character replaces the offered text.
void TakeFirstKey(Editor& editor, DialogKey key) {
    if (key.extended) {
        if (key.key == Home) editor.pos = 1;
        if (key.key == Left && editor.pos > 1) --editor.pos;
        return;
    }
    if (TakeCommonKey(editor, key.key)) return;
    editor.line = std::string(1, char(key.key));
    editor.pos = 2;
    display::MoveCursor(editor.x0, editor.y0);
    display::ClearToLineEnd();
}

void TakeExtendedKey(Editor& editor, uint8_t scanCode) {
    const size_t length = editor.line.size();
    switch (scanCode) {
        case Home:
            editor.pos = 1;
            break;
        case Left:
            if (editor.pos >= 2) --editor.pos;
            break;
        case Right:
            if (editor.pos < length + 1) ++editor.pos;
            break;
        case End:
            editor.pos = length + 1;
            break;
        case Delete:
            if (editor.pos <= length) editor.line.erase(editor.pos - 1, 1);
            break;
        default:
            break;
    }
}

// A character goes in at pos; a full line loses its last character, and one typed at the end of
// a full line is dropped again with a beep.
void InsertCharacter(Editor& editor, uint8_t character) {
    editor.line.insert(editor.pos - 1, 1, char(character));
    if (editor.line.size() > editor.maxLength) editor.line.erase(editor.maxLength, 1);
    if (editor.pos <= editor.maxLength)
        ++editor.pos;
    else
        Beep();
}

void TakeKey(Editor& editor, DialogKey key) {
    if (key.extended) return TakeExtendedKey(editor, key.key);
    if (TakeCommonKey(editor, key.key)) return;
    InsertCharacter(editor, key.key);
}

void ShowOffered(const Editor& editor) {
    uint8_t& attribute = display::TextAttribute();
    const uint8_t remembered = attribute;
    attribute = uint8_t(remembered * 16 + remembered / 16);
    display::WriteAt(editor.x0, editor.y0, editor.line);
    attribute = remembered;
}

// The trailing blank wipes the character that a deletion moved off the end.
void ShowLine(const Editor& editor) {
    display::WriteAt(editor.x0, editor.y0, editor.line + ' ');
    display::MoveCursor(Column(editor, editor.pos - 1), editor.y0);
}

}  // namespace

std::string EditLine(std::string_view initial, uint8_t maxLength) {
    Editor editor{.x0 = display::CursorColumn(),
                  .y0 = display::CursorRow(),
                  .maxLength = maxLength == 0 ? 255u : maxLength};
    editor.line = std::string(initial.substr(0, editor.maxLength));
    ShowOffered(editor);
    editor.pos = editor.line.size() + 1;

    TakeFirstKey(editor, ReadKeyWithScan());
    while (!editor.done) {
        ShowLine(editor);
        TakeKey(editor, ReadKeyWithScan());
    }
    return editor.line;
}

}  // namespace ui
