/*
 * Builds the menu bar afresh from constant tables each time it is asked for. GameMenus walks the
 * tables, has Marked compare each line with the current settings, and looks up the Alt code of
 * each menu by its letter. The choice number is what ties a line to its mark here and to its
 * action in CarryOutMenuChoice, so a renumbered line must change in all three places.
 */
#include "game/menu_choices.h"

#include <span>
#include <string_view>

#include "engine/settings.h"

namespace game {

using engine::gameSettings;

namespace {

struct ChoiceLine {
    int choice;
    std::string_view label;
    uint8_t letter;
    std::string_view keyHint = {};
};
// Choice 0 matches no case in Marked, so a separator is never marked.
constexpr ChoiceLine Separator{0, "", 0};

constexpr ChoiceLine FileLines[] = {
    {11, "New game", 'N', "F2"},
    {12, "High scores", 'H'},
    {13, "Exit", 'E', "ESC"},
};

// The six modes that the choices 21 to 26 set, then the start speeds.
constexpr ChoiceLine LevelLines[] = {
    {21, "Normal", 'N'},  {22, "Funny", 'F'},  {23, "Medium", 'M'},
    {24, "Hard", 'H'},    {25, "Expert", 'E'}, {26, "Super", 'S'},
    Separator,
    {270, "Speed 0 Slowest", '0'}, {271, "Speed 1", '1'}, {272, "Speed 2", '2'},
    {273, "Speed 3", '3'},         {274, "Speed 4", '4'}, {275, "Speed 5", '5'},
    {276, "Speed 6", '6'},         {277, "Speed 7", '7'}, {278, "Speed 8", '8'},
    {279, "Speed 9 Fastest", '9'},
};

// Choice 36 does nothing and is not offered.
constexpr ChoiceLine OptionLines[] = {
    {31, "1 Player", '1'},        {32, "2 Players", '2'},   {33, "3 Players", '3'},
    Separator,
    {34, "Opponent lines", 'O'},  {35, "Next pieces", 'N'}, {37, "Block font", 'B'},
    {38, "Color", 'C'},
};

constexpr ChoiceLine HelpLines[] = {
    {41, "Keyboard help", 'K', "F1"},
    {42, "About BLOXEN!", 'A'},
};

struct MenuLines {
    std::string_view title;
    uint8_t letter;
    std::span<const ChoiceLine> lines;
};
constexpr MenuLines MenuTable[] = {
    {"File", 'F', FileLines},
    {"Level", 'L', LevelLines},
    {"Options", 'O', OptionLines},
    {"Help", 'H', HelpLines},
};

// Tests the players in the game and stops at the first that fails; the options of absent players
// have no say.
template <class Holds>
bool EveryPlayer(Holds holds) {
    for (uint8_t i = 0; i <= gameSettings.lastPlayer; ++i)
        if (!holds(gameSettings.options[i])) return false;
    return true;
}

// Undoes the arithmetic of CarryOutMenuChoice: 24 is marked when the mode is 3 for every player,
// 33 when lastPlayer is 2, 274 when startSpeed is 4. If the players have different modes, no mode
// line is marked.
bool Marked(int choice) {
    if (choice >= 21 && choice <= 26)
        return EveryPlayer([&](const engine::PlayerOptions& o) { return o.mode == choice - 21; });
    if (choice >= 31 && choice <= 33) return gameSettings.lastPlayer == choice - 31;
    if (choice >= 270 && choice <= 279) return gameSettings.startSpeed == choice - 270;
    switch (choice) {
        case 34:
            return EveryPlayer([](const engine::PlayerOptions& o) { return o.increaseOpponentLines; });
        case 35: return EveryPlayer([](const engine::PlayerOptions& o) { return o.showNext; });
        case 37: return gameSettings.blockFont;
        case 38: return gameSettings.colourOn;
        default: return false;
    }
}

uint8_t ShortcutCode(uint8_t letter) {
    for (const MenuShortcutKey& shortcut : MenuShortcuts)
        if (shortcut.letter == letter) return shortcut.code;
    // A menu whose letter has no entry in MenuShortcuts gets 0 as its code.
    return 0;
}

}  // namespace

std::vector<ui::Menu> GameMenus() {
    std::vector<ui::Menu> menus;
    for (const MenuLines& table : MenuTable) {
        ui::Menu& menu = menus.emplace_back(
            ui::Menu{table.title, table.letter, ShortcutCode(table.letter), {}});
        for (const ChoiceLine& line : table.lines)
            menu.items.push_back(
                {line.label, line.letter, line.keyHint, Marked(line.choice), line.choice});
    }
    return menus;
}

}  // namespace game
