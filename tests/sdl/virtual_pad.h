// A game pad that SDL makes up (a virtual joystick of the game controller kind, which SDL maps by
// itself): plugged in at construction, unplugged at destruction or Unplug(). Needs SDL's game
// controllers started, as the window host starts them.
#pragma once

#include <SDL.h>

namespace hosts::sdl::testing {

class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    SDL_JoystickID Id() const { return SDL_JoystickInstanceID(joystick_); }
    void Press(SDL_GameControllerButton button) { Button(button, 1); }
    void Release(SDL_GameControllerButton button) { Button(button, 0); }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void Unplug() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // The device index may have moved since other pads went.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

  private:
    void Button(SDL_GameControllerButton button, Uint8 down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down);
    }

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace hosts::sdl::testing
