/*
 * Turns one key into a new MenuPosition and a MenuStep that tells the caller how to go on.
 * StepMenu first takes the keys that work in both states, then hands the rest to StepInPullDown or
 * StepInBar, depending on pulledDown. PullDown opens a menu at its first item with a label, and
 * StepItem passes over separators after that. The state between keys is all in the caller's
 * position, and there must be at least one menu.
 */
#include "ui/menu_keys.h"

#include <optional>

#include "pc/keyboard_keys.h"

namespace ui {

namespace {

constexpr uint8_t Enter = 13, Escape = 27;
// Scan codes of the extended keys, as ReadKeyWithScan gives them.
constexpr uint8_t Home = pc::Key("Home").make, Up = pc::Key("Up").make, End = pc::Key("End").make;
constexpr uint8_t Left = pc::Key("Left").make, Right = pc::Key("Right").make;
constexpr uint8_t Down = pc::Key("Down").make, F10 = pc::Key("F10").make;

bool Selectable(const MenuItem& item) { return !item.label.empty(); }

bool HasItems(const Menu& menu) {
    for (const MenuItem& item : menu.items)
        if (Selectable(item)) return true;
    return false;
}

// The first selectable item from `from` on in steps of `step`, wrapping round; `from` itself
// comes last. A menu without one stays at its first line.
uint8_t StepItem(const Menu& menu, int from, int step) {
    if (!HasItems(menu)) return 0;
    const int count = int(menu.items.size());
    for (int i = 1; i <= count; ++i) {
        // The % operator keeps a negative sign, so count is added before the second one: with 5
        // lines, from 0 by -1 gives -1, then 4, the last line.
        const int candidate = ((from + step * i) % count + count) % count;
        if (Selectable(menu.items[size_t(candidate)])) return uint8_t(candidate);
    }
    return 0;
}

uint8_t FirstItem(const Menu& menu) { return StepItem(menu, -1, 1); }
uint8_t LastItem(const Menu& menu) { return StepItem(menu, 0, -1); }

// Sets all three fields, so an item number from the menu shown before is not carried over.
void PullDown(std::span<const Menu> menus, MenuPosition& position, size_t menu) {
    position = {uint8_t(menu), FirstItem(menus[menu]), true};
}

std::optional<size_t> MenuOfShortcut(std::span<const Menu> menus, DialogKey key) {
    if (!key.extended) return std::nullopt;
    for (size_t i = 0; i < menus.size(); ++i)
        if (menus[i].shortcutCode == key.key) return i;
    return std::nullopt;
}

// The menus hold their letters in upper case, so the key is raised to match; of two menus with the
// same letter the first wins.
std::optional<size_t> MenuOfLetter(std::span<const Menu> menus, DialogKey key) {
    if (key.extended) return std::nullopt;
    for (size_t i = 0; i < menus.size(); ++i)
        if (menus[i].letter == UpperCase(key.key)) return i;
    return std::nullopt;
}

std::optional<size_t> ItemOfLetter(const Menu& menu, DialogKey key) {
    if (key.extended) return std::nullopt;
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (Selectable(menu.items[i]) && menu.items[i].letter == UpperCase(key.key)) return i;
    return std::nullopt;
}

constexpr MenuStep Moved{MenuStepKind::Moved, 0};
constexpr MenuStep Refused{MenuStepKind::Refused, 0};

MenuStep StepInBar(std::span<const Menu> menus, MenuPosition& position, DialogKey key) {
    if (key == DialogKey{Escape, false}) return {MenuStepKind::Closed, 0};
    const bool opens = key == DialogKey{Enter, false} || key == DialogKey{Down, true} ||
                       key == DialogKey{Up, true};
    if (opens) {
        PullDown(menus, position, position.menu);
        return Moved;
    }
    if (const std::optional<size_t> menu = MenuOfLetter(menus, key)) {
        PullDown(menus, position, *menu);
        return Moved;
    }
    return Refused;
}

MenuStep StepInPullDown(const Menu& menu, MenuPosition& position, DialogKey key) {
    if (key == DialogKey{Escape, false}) {
        position.pulledDown = false;
        return Moved;
    }
    if (key == DialogKey{Enter, false}) {
        // position.item is 0 even for an empty list, so it must not be used as an index before
        // this test.
        if (!HasItems(menu)) return Refused;
        return {MenuStepKind::Chosen, menu.items[position.item].choice};
    }
    if (const std::optional<size_t> item = ItemOfLetter(menu, key)) {
        // The highlight follows the letter, so position names the chosen item when the caller gets
        // it back.
        position.item = uint8_t(*item);
        return {MenuStepKind::Chosen, menu.items[*item].choice};
    }
    // Characters and scan codes share numbers: 0x48 is H as a character but Up as a scan code.
    // Only extended keys may reach the switch.
    if (!key.extended) return Refused;
    switch (key.key) {
        case Up: position.item = StepItem(menu, position.item, -1); return Moved;
        case Down: position.item = StepItem(menu, position.item, 1); return Moved;
        case Home: position.item = FirstItem(menu); return Moved;
        case End: position.item = LastItem(menu); return Moved;
        default: return Refused;
    }
}

}  // namespace

MenuPosition MenuOpeningAt(std::span<const Menu> menus, uint8_t letter) {
    MenuPosition position{};
    const std::optional<size_t> menu = MenuOfLetter(menus, {letter, false});
    // An unknown letter falls back to the first menu, just as 0 does.
    PullDown(menus, position, letter != 0 && menu ? *menu : 0);
    return position;
}

MenuStep StepMenu(std::span<const Menu> menus, MenuPosition& position, DialogKey key) {
    if (key == DialogKey{F10, true}) return {MenuStepKind::Closed, 0};
    if (const std::optional<size_t> menu = MenuOfShortcut(menus, key)) {
        PullDown(menus, position, *menu);
        return Moved;
    }
    if (key == DialogKey{Left, true} || key == DialogKey{Right, true}) {
        const int count = int(menus.size());
        const int step = key.key == Right ? 1 : -1;
        // Adding count keeps the sum from going negative: Left from menu 0 of 4 gives (0 - 1 + 4)
        // % 4 = 3.
        const size_t next = size_t((position.menu + step + count) % count);
        // In the bar the old item number may stay, since PullDown sets a new one on opening.
        if (position.pulledDown) PullDown(menus, position, next);
        else position.menu = uint8_t(next);
        return Moved;
    }
    if (position.pulledDown) return StepInPullDown(menus[position.menu], position, key);
    return StepInBar(menus, position, key);
}

}  // namespace ui
