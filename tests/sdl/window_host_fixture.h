// The window host opened on SDL's dummy video and audio drivers, with helpers that push SDL
// events and take the key events the host makes of them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "hosts/sdl/window_host.h"
#include "sdl_environment.h"

namespace hosts::sdl::testing {

struct WindowHostTest : ::testing::Test {
    std::unique_ptr<pc::Host> host;

    void SetUp() override {
        UseDummyVideo();
        UseDummyAudio();
    }
    void TearDown() override {
        if (host) host->Finish(0);
    }

    void Open() {
        std::string error;
        host = MakeWindowHost(error);
        ASSERT_TRUE(host) << error;
        Drain();
    }
    // The window's own events at opening (shown, exposed) give no key events.
    void Drain() {
        while (auto event = host->WaitKeyEvent(host->Now())) ADD_FAILURE() << "stray key event";
    }
    void Push(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Every key event that the queue gives now, without waiting.
    std::vector<pc::KeyEvent> Take() {
        std::vector<pc::KeyEvent> events;
        while (auto event = host->WaitKeyEvent(host->Now())) events.push_back(*event);
        return events;
    }
};

}  // namespace hosts::sdl::testing
