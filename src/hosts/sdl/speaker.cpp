/*
 * Passes tone changes from the program's thread to SDL's audio callback. Tone queues them in
 * changes_ under mutex_, and Fill, on the audio thread, moves them into schedule_, which makes the
 * samples. Changes queued before Start wait there until it opens the device; after a quiet spell
 * CloseWhenQuiet closes it and the next Tone opens it again. A failure or Close sets silent_,
 * which nothing here clears.
 */
#include "hosts/sdl/speaker.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace hosts::sdl {

namespace {

constexpr pc::HostTime QuietBeforeClose = std::chrono::seconds(3);

}  // namespace

Speaker::~Speaker() {
    Close();
}

void Speaker::GiveUp(const char* why) {
    std::fprintf(stderr, "bloxen: no sound (%s: %s)\n", why, SDL_GetError());
    Close();
}

void Speaker::Start() {
    if (started_ || silent_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return GiveUp("no sound system");
    started_ = true;
    std::lock_guard lock(mutex_);
    if (!changes_.empty()) {
        lastTone_ = changes_.back().at;
        OpenDevice();
    }
}

void Speaker::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BufferSamples;
    wanted.callback = &Speaker::Callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "bloxen: no sound (no sound device: %s)\n", SDL_GetError());
        silent_ = true;
        changes_.clear();
        return;
    }
    // Set before the callback starts, so that a true left from the last device cannot let
    // CloseWhenQuiet close this one before Fill has run.
    quiet_ = false;
    SDL_PauseAudioDevice(device_, 0);
}

void Speaker::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
    silent_ = true;
    std::lock_guard lock(mutex_);
    changes_.clear();
}

void Speaker::Tone(pc::HostTime at, unsigned hertz) {
    if (silent_) return;
    std::lock_guard lock(mutex_);
    changes_.push_back(ToneChange{at, hertz});
    lastTone_ = at;
    if (started_ && device_ == 0) OpenDevice();
}

std::optional<pc::HostTime> Speaker::CloseTime(pc::HostTime now) const {
    const pc::HostTime at = lastTone_ + QuietBeforeClose;
    if (device_ == 0 || at <= now) return std::nullopt;
    return at;
}

void Speaker::CloseWhenQuiet(pc::HostTime now) {
    if (device_ == 0 || now - lastTone_ < QuietBeforeClose || !quiet_) return;
    {
        std::lock_guard lock(mutex_);
        // quiet_ tells only of the last buffer filled: a change queued since then would lie
        // unplayed until another Tone opened the device.
        if (!changes_.empty()) return;
    }
    // Not under mutex_: closing waits for the callback, which takes it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // The callback has ended by now, so this thread may touch schedule_.
    schedule_.Reset();
}

void Speaker::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<Speaker*>(self)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void Speaker::Fill(int16_t* out, int64_t count) {
    {
        std::lock_guard lock(mutex_);
        for (const ToneChange& change : changes_) schedule_.Add(change);
        changes_.clear();
    }
    schedule_.Fill(out, count);
    quiet_ = schedule_.Quiet();
}

}  // namespace hosts::sdl
