#include "hosts/sdl/gamepads.h"

#include <algorithm>
#include <optional>

namespace hosts::sdl {

namespace {

std::optional<PadControl> ControlOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadControl::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadControl::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadControl::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadControl::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return PadControl::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadControl::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadControl::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadControl::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadControl::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadControl::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return PadControl::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadControl::Back;
        default:
            return std::nullopt;
    }
}

// The stick's directions have the slots after the controls', and act as the D-pad's.
int StickSlot(StickDirection direction) {
    return PadControls + int(direction) - 1;
}
PadControl ControlOfSlot(int slot) {
    constexpr PadControl Stick[] = {PadControl::Left, PadControl::Right, PadControl::Up,
                                    PadControl::Down};
    return slot < PadControls ? PadControl(slot) : Stick[slot - PadControls];
}

}  // namespace

Gamepads::~Gamepads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

void Gamepads::Handle(const SDL_Event& event, std::deque<pc::KeyEvent>& keys) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = Find(event.cbutton.which))
                Button(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, keys);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = Find(event.caxis.which))
                Stick(*pad, event.caxis.axis, event.caxis.value, keys);
            break;
        default:
            break;
    }
}

void Gamepads::Add(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const PadId id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (Find(id)) {  // SDL says so once more for a pad open already
        SDL_GameControllerClose(controller);
        return;
    }
    pads_.push_back(Pad{controller, id});
    // The pad's lights, where it has them, show its player.
    if (const auto player = players_.Join(id))
        SDL_GameControllerSetPlayerIndex(controller, *player);
}

// SDL has let go of its buttons and centred its stick by now, which released its keys.
void Gamepads::Remove(PadId id) {
    Pad* pad = Find(id);
    if (!pad) return;
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    if (const auto heir = players_.Leave(id))
        if (Pad* next = Find(*heir))
            SDL_GameControllerSetPlayerIndex(next->controller, *players_.PlayerOf(*heir));
}

void Gamepads::ReleaseAll(std::deque<pc::KeyEvent>& keys) {
    for (Pad& pad : pads_)
        for (int slot = 0; slot < Slots; ++slot) Set(pad, slot, false, keys);
}

void Gamepads::Button(Pad& pad, Uint8 button, bool down, std::deque<pc::KeyEvent>& keys) {
    if (const auto control = ControlOf(button)) Set(pad, int(*control), down, keys);
}

void Gamepads::Stick(Pad& pad, Uint8 axis, Sint16 value, std::deque<pc::KeyEvent>& keys) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        pad.stickX = value;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        pad.stickY = value;
    else
        return;
    const StickDirection direction = StickAt(pad.stickX, pad.stickY, pad.stick);
    if (direction == pad.stick) return;
    if (pad.stick != StickDirection::None) Set(pad, StickSlot(pad.stick), false, keys);
    pad.stick = direction;
    if (direction != StickDirection::None) Set(pad, StickSlot(direction), true, keys);
}

// A slot goes down or up. A key that two of the pad's slots hold (the D-pad's up and east both
// turn back) goes down with the first and up with the last.
void Gamepads::Set(Pad& pad, int slot, bool down, std::deque<pc::KeyEvent>& keys) {
    pc::KeyCode& held = pad.held[size_t(slot)];
    if (down == (held.make != 0)) return;
    pc::KeyCode key = held;
    if (down) {
        // Any pad answers a dialog; the game's keys are its player's.
        const int player = players_.PlayerOf(pad.id).value_or(-1);
        key = PadKey(ControlOfSlot(slot), player, use_);
    }
    held = down ? key : pc::KeyCode{};
    if (key.make == 0 || std::count(pad.held.begin(), pad.held.end(), key) > (down ? 1 : 0)) return;
    keys.push_back(pc::KeyEvent{key.make, key.extended, !down, 0});
}

Gamepads::Pad* Gamepads::Find(PadId id) {
    const auto pad =
        std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    return pad == pads_.end() ? nullptr : &*pad;
}

}  // namespace hosts::sdl
