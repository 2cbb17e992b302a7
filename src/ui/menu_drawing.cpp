/*
 * Draws the menu titles and the open pull-down cell by cell, in screen positions rather than at
 * the console cursor. TitleColumn places both a title and the window under it, so the two line up
 * unless the screen edge pushes the window left. InteriorWidth sizes the window that
 * DrawPullDownItems later fills, and both build on LabelColumn. The items go into the toolkit's
 * top window, so OpenPullDown must have returned true and its window must still be on top.
 */
#include "ui/menu_drawing.h"

#include <algorithm>
#include <string_view>

#include "display/screen.h"
#include "ui/dialog.h"
#include "ui/dialog_keys.h"
#include "ui/toolkit_state.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr uint8_t PullDownTop = 2;  // the frame's top row, right under the bar
constexpr uint8_t CheckMark = 0xFB;
constexpr uint8_t SeparatorLeft = 0xC3, SeparatorLine = 0xC4, SeparatorRight = 0xB4;
// Inside a pull-down: a blank, the mark, a blank, the label; the key hint two blanks after the
// longest label; a blank before the frame.
constexpr int LabelColumn = 4, HintGap = 2;

void Put(int x, int y, uint8_t character, uint8_t attribute) {
    display::WriteCell(uint8_t(x), uint8_t(y), {character, attribute});
}

// The text with its letter (where it first stands) in letterAttribute.
void PutText(int x, int y, std::string_view text, uint8_t letter, uint8_t attribute,
             uint8_t letterAttribute) {
    bool letterShown = false;
    for (char c : text) {
        const uint8_t character = uint8_t(c);
        // Compared in upper case, so the letter is found in either case; letterShown keeps a later
        // repeat of it plain.
        const bool isLetter = !letterShown && UpperCase(character) == letter;
        letterShown = letterShown || isLetter;
        Put(x++, y, character, isLetter ? letterAttribute : attribute);
    }
}

// Each title takes its length plus a blank on either side, starting at column 2: after a title of
// 4 characters the next starts at 2 + 4 + 2 = 8.
uint8_t TitleColumn(std::span<const Menu> menus, uint8_t index) {
    int column = 2;
    for (uint8_t i = 0; i < index; ++i) column += int(menus[i].title.size()) + 2;
    return uint8_t(column);
}

// The longest label and the longest hint may belong to different items, so no hint can run into a
// label. Labels up to 8 and hints up to 2 characters give 3 + 8 + 4 + 1 = 16.
int InteriorWidth(const Menu& menu) {
    size_t label = 0, hint = 0;
    for (const MenuItem& item : menu.items) {
        label = std::max(label, item.label.size());
        hint = std::max(hint, item.keyHint.size());
    }
    return LabelColumn - 1 + int(label) + (hint > 0 ? HintGap + int(hint) : 0) + 1;
}

// The window of the open pull-down, frame included.
const WindowRecord& OpenPullDownRecord() { return *toolkit.topWindow; }

// The two ends replace the frame's own side characters on this row.
void DrawSeparator(const WindowRecord& window, int y, uint8_t attribute) {
    Put(window.left, y, SeparatorLeft, attribute);
    for (int x = window.left + 1; x < window.right; ++x) Put(x, y, SeparatorLine, attribute);
    Put(window.right, y, SeparatorRight, attribute);
}

}  // namespace

MenuLooks CurrentMenuLooks() {
    const uint8_t normal = StandardDialogLook({}).textAttribute;
    if (display::colourDisplay) return {normal, 0x74, 0x2F, 0x2E};
    return {normal, 0x0F, 0x07, 0x0F};
}

void DrawMenuTitles(std::span<const Menu> menus, uint8_t highlighted) {
    const MenuLooks looks = CurrentMenuLooks();
    for (uint8_t i = 0; i < menus.size(); ++i) {
        const bool selected = i == highlighted;
        const uint8_t attribute = selected ? looks.selected : looks.normal;
        const int x = TitleColumn(menus, i);
        Put(x, 1, ' ', attribute);
        PutText(x + 1, 1, menus[i].title, menus[i].letter, attribute,
                selected ? looks.selectedLetter : looks.letter);
        Put(x + 1 + int(menus[i].title.size()), 1, ' ', attribute);
    }
}

bool OpenPullDown(std::span<const Menu> menus, uint8_t index) {
    const Menu& menu = menus[index];
    const int width = InteriorWidth(menu) + 2;
    // Moved left where it would pass the screen edge: a window 18 wide on 80 columns starts at 63
    // at the latest.
    const int left = std::min<int>(TitleColumn(menus, index), display::ScreenColumns() - width + 1);
    const int bottom = PullDownTop + int(menu.items.size()) + 1;
    return OpenWindow(uint8_t(std::max(left, 1)), PullDownTop, uint8_t(left + width - 1),
                      uint8_t(bottom), 1);
}

void DrawPullDownItems(const Menu& menu, uint8_t highlighted) {
    const MenuLooks looks = CurrentMenuLooks();
    const WindowRecord& window = OpenPullDownRecord();
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const int y = window.top + 1 + int(i);
        if (item.label.empty()) {
            DrawSeparator(window, y, window.frameAttribute);
            continue;
        }
        const bool selected = i == highlighted;
        const uint8_t attribute = selected ? looks.selected : looks.normal;
        // Blanks the whole row first, which gives the highlight its full width and wipes the old
        // one when it moves away.
        for (int x = window.left + 1; x < window.right; ++x) Put(x, y, ' ', attribute);
        if (item.marked) Put(window.left + 2, y, CheckMark, attribute);
        PutText(window.left + LabelColumn, y, item.label, item.letter, attribute,
                selected ? looks.selectedLetter : looks.letter);
        const int hintColumn = window.right - 1 - int(item.keyHint.size());
        PutText(hintColumn, y, item.keyHint, 0, attribute, attribute);
    }
}

}  // namespace ui
