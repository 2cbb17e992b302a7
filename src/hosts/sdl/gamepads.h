// The game pads, through SDL's game controllers and its controller database as it comes (more
// mappings from SDL_GAMECONTROLLERCONFIG or the file SDL_GAMECONTROLLERCONFIG_FILE names). Each pad
// is opened as it is plugged in and bound to a player (pad_players); its buttons and left stick
// press and release keys (pad_keys) as a keyboard's make and break codes, so the game sees only
// its keyboard. A pad unplugged, or the window losing the keyboard, releases every key it held.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <deque>
#include <vector>

#include "hosts/sdl/pad_keys.h"
#include "hosts/sdl/pad_players.h"
#include "hosts/sdl/pad_stick.h"
#include "pc/host.h"

namespace hosts::sdl {

class Gamepads {
  public:
    explicit Gamepads(PadOrder order) : players_(std::move(order)) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes SDL's controller events (others pass by); the key events they make go to `keys`.
    void Handle(const SDL_Event& event, std::deque<pc::KeyEvent>& keys);
    // The keys the pads press from now on.
    void SetUse(pc::KeyboardUse use) { use_ = use; }
    // Lets go of every key the pads hold, as if each control had come up.
    void ReleaseAll(std::deque<pc::KeyEvent>& keys);
    // Has SDL read the pads and look for new ones (it does only when told to), making events.
    void Update() { SDL_GameControllerUpdate(); }
    // While a pad is open the wait must look at SDL often: a pad has no way to wake it.
    bool AnyOpen() const { return !pads_.empty(); }

  private:
    // The pad's controls and the stick's four directions, each with the key it holds down.
    static constexpr int Slots = PadControls + 4;
    struct Pad {
        SDL_GameController* controller = nullptr;
        PadId id = -1;
        std::array<pc::KeyCode, Slots> held{};
        int stickX = 0, stickY = 0;
        StickDirection stick = StickDirection::None;
    };

    void Add(int deviceIndex);
    void Remove(PadId id);
    void Button(Pad& pad, Uint8 button, bool down, std::deque<pc::KeyEvent>& keys);
    void Stick(Pad& pad, Uint8 axis, Sint16 value, std::deque<pc::KeyEvent>& keys);
    void Set(Pad& pad, int slot, bool down, std::deque<pc::KeyEvent>& keys);
    Pad* Find(PadId id);

    PadPlayers players_;
    std::vector<Pad> pads_;
    pc::KeyboardUse use_ = pc::KeyboardUse::Dialogs;
};

}  // namespace hosts::sdl
