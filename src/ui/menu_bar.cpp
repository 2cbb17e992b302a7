// The menu bar's session: the windows it opens over the screen, and the keys read until a choice
// or the close.
#include "ui/menu_bar.h"

#include "display/console.h"
#include "display/screen.h"
#include "pc/cp437.h"
#include "ui/menu_drawing.h"
#include "ui/menu_keys.h"
#include "ui/windows.h"

namespace ui {

using pc::operator""_cp437;

namespace {

constexpr std::string_view MenuKeysText = "←→-Menu ↑↓-Select ENTER-Choose ESC-Back F10-Close"_cp437;

// The status line and the top row under the bar's own plain windows, and the pull-down of the
// menu shown; every window is closed again, in the reverse order, when the session ends.
class MenuBarScreen {
  public:
    explicit MenuBarScreen(std::span<const Menu> menus)
        : menus_(menus), savedAttribute_(display::TextAttribute()) {
        display::TextAttribute() = CurrentMenuLooks().normal;
        const uint8_t rows = display::ScreenRows();
        if (OpenPlainWindow(1, rows, display::ScreenColumns(), rows))
            display::StatusLine(MenuKeysText);
        barOpen_ = OpenPlainWindow(1, 1, display::ScreenColumns(), 1);
    }
    ~MenuBarScreen() {
        ClosePullDown();
        CloseWindow();
        CloseWindow();
        display::TextAttribute() = savedAttribute_;
    }
    MenuBarScreen(const MenuBarScreen&) = delete;
    MenuBarScreen& operator=(const MenuBarScreen&) = delete;

    void Show(const MenuPosition& position) {
        const int wanted = position.pulledDown ? position.menu : NoPullDown;
        if (wanted != pulledDown_) {
            ClosePullDown();
            // A refused window is closed all the same, as the toolkit pairs every open.
            pulledDown_ = wanted;
            pullDownShown_ = wanted != NoPullDown && OpenPullDown(menus_, uint8_t(wanted));
        }
        if (barOpen_) DrawMenuTitles(menus_, position.menu);
        if (pullDownShown_) DrawPullDownItems(menus_[size_t(pulledDown_)], position.item);
    }

  private:
    void ClosePullDown() {
        if (pulledDown_ != NoPullDown) CloseWindow();
        pulledDown_ = NoPullDown;
        pullDownShown_ = false;
    }

    std::span<const Menu> menus_;
    uint8_t savedAttribute_;
    bool barOpen_ = false;
    // The menu whose pull-down was opened. A plain number: with a std::optional<uint8_t>, GCC 12
    // warns falsely that it may be compared unset.
    static constexpr int NoPullDown = -1;
    int pulledDown_ = NoPullDown;
    bool pullDownShown_ = false;
};

}  // namespace

int ChooseFromMenuBar(std::span<const Menu> menus, MenuPosition& position) {
    MenuBarScreen screen(menus);
    for (;;) {
        screen.Show(position);
        const MenuStep step = StepMenu(menus, position, ReadKeyWithScan());
        switch (step.kind) {
            case MenuStepKind::Moved: break;
            case MenuStepKind::Refused: Beep(); break;
            case MenuStepKind::Chosen: return step.choice;
            case MenuStepKind::Closed: return 0;
        }
    }
}

}  // namespace ui
