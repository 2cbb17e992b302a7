// A terminal emulated by libvterm, to see what the host's bytes leave on a screen.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string_view>

namespace hosts::terminal::testing {

// A cell's colour as the emulated terminal holds it: 0xRRGGBB, or an ANSI index with this bit.
constexpr uint32_t IndexedColour = 0x1000000, DefaultTerminalColour = 0x2000000;

// Owns one libvterm instance: the destructor frees vt_, and screen_ belongs to that instance and
// goes with it. Copying is deleted because a copy would free vt_ twice, and libvterm's callbacks
// hold a pointer to this object.
class VtermScreen {
  public:
    VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = &VtermScreen::SetProperty;
        // Registered before the reset, so that the cursor properties the reset reports already
        // reach SetProperty.
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_reset(screen_, 1);
    }
    ~VtermScreen() { vterm_free(vt_); }
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    void Resize(int columns, int rows) { vterm_set_size(vt_, rows, columns); }
    int Rows() const {
        int rows = 0, columns = 0;
        vterm_get_size(vt_, &rows, &columns);
        return rows;
    }
    int Columns() const {
        int rows = 0, columns = 0;
        vterm_get_size(vt_, &rows, &columns);
        return columns;
    }

    VTermScreenCell Cell(int column, int row) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        return cell;
    }
    // The character shown, with an erased cell read as a blank.
    char32_t Character(int column, int row) const {
        // Only the cell's base character is taken; combining marks in the later entries of chars
        // are ignored.
        const uint32_t c = Cell(column, row).chars[0];
        return c == 0 ? U' ' : char32_t(c);
    }
    static uint32_t ColourOf(const VTermColor& c, bool background) {
        // The default test comes first because a default colour also carries an ordinary index or
        // RGB value, which the lines below would return. Index 4 gives 0x1000004; red 0xAA, green
        // 0x55 and blue 0 give 0xAA5500.
        if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c))
            return DefaultTerminalColour;
        if (VTERM_COLOR_IS_INDEXED(&c)) return IndexedColour | c.indexed.idx;
        return uint32_t(c.rgb.red) << 16 | uint32_t(c.rgb.green) << 8 | c.rgb.blue;
    }
    uint32_t Foreground(int column, int row) const { return ColourOf(Cell(column, row).fg, false); }
    uint32_t Background(int column, int row) const { return ColourOf(Cell(column, row).bg, true); }

    VTermPos Cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    bool cursorVisible = true;
    int cursorShape = 0;  // VTERM_PROP_CURSORSHAPE_*

  private:
    static int SetProperty(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = value->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = value->number;
        // Returning 1 accepts the change, also for the properties not recorded here; after a 0
        // libvterm would not store the new value.
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    // A member and not a local of the constructor, since libvterm keeps the pointer to it.
    VTermScreenCallbacks callbacks_{};
};

}  // namespace hosts::terminal::testing
