// The PC speaker on the sound device: the tones the program sets, played as a square wave with
// their timing kept (a 20 ms beep lasts 20 ms, whatever the device's buffer size). The device is
// opened at a tone and closed after a few quiet seconds, since an open device wakes the process
// some hundred times a second even in silence. Without a sound device the speaker is silent,
// says so once on stderr, and the program goes on.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "hosts/sdl/tone_schedule.h"
#include "pc/types.h"

namespace hosts::sdl {

class Speaker {
  public:
    static constexpr int SampleRate = 48000;
    static constexpr int BufferSamples = 512;  // about 11 ms: a tone starts this soon

    Speaker() = default;
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Starts SDL's sound; tones set before are played from the first sample.
    void Start();
    // Ends it; later tones are not heard.
    void Close();
    // The tone from host time `at` on; 0 = off. Times must not go back.
    void Tone(pc::HostTime at, unsigned hertz);
    // Closes the device once the speaker has been off for a while; called as time passes.
    void CloseWhenQuiet(pc::HostTime now);
    // When CloseWhenQuiet is next due to close the device, if that is still ahead of `now`, so
    // that a wait with nothing else to wake it for can wake for that.
    std::optional<pc::HostTime> CloseTime(pc::HostTime now) const;

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    void OpenDevice();
    void Fill(int16_t* out, int64_t count);
    void GiveUp(const char* why);

    bool started_ = false;
    bool silent_ = false;  // no sound device, or closed: tones are dropped
    SDL_AudioDeviceID device_ = 0;
    pc::HostTime lastTone_{};

    std::mutex mutex_;
    std::deque<ToneChange> changes_;  // from Tone to the audio thread, under mutex_
    std::atomic<bool> quiet_{true};   // the audio thread has nothing left to play

    ToneSchedule schedule_{SampleRate};  // the audio thread's, while the device is open
};

}  // namespace hosts::sdl
