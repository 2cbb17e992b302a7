// Watching a key script in real time in a window or a terminal: the program runs on the script's
// timeline, exactly as headless, while the live host shows it and holds each step back until its
// own clock gets there. The viewer's keys do nothing but Escape, which stops the replay.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/host.h"

namespace hosts::replay {

class ReplayHost final : public pc::Host {
  public:
    // `scriptName` names the script in the messages, which go to `messages` once the live host
    // has given the screen back.
    ReplayHost(std::unique_ptr<pc::Host> live, headless::Script script, std::string scriptName,
               headless::TextSink messages);

    pc::MachineConfig Configuration() override { return timeline_.Configuration(); }
    pc::HostTime Now() override { return timeline_.Now(); }
    std::optional<pc::KeyEvent> WaitKeyEvent(pc::HostTime until) override;
    void Present(const pc::VideoState& video) override;
    void Tone(unsigned hertz) override { live_->Tone(hertz); }
    // Escape (status 0), the live host's own reasons (a closed window, a signal), or the script's
    // (its end, a check that failed, `quit`).
    std::optional<int> QuitRequested() override;
    pc::DiskState Disk(pc::DiskStep step) override { return timeline_.Disk(step); }
    void KeyboardUseChanged(pc::KeyboardUse use) override { live_->KeyboardUseChanged(use); }
    int Finish(int exitCode) override;

  private:
    // Waits in the live host until its clock reaches the timeline's; reads the viewer's keys.
    void Pace();

    std::unique_ptr<pc::Host> live_;
    std::string messages_;  // a replay shows the screen; the script's dumps go nowhere
    headless::TextSink messagesOut_;
    std::string scriptName_;
    headless::HeadlessHost timeline_;
    pc::HostTime origin_;  // the live host's time when the replay began
    bool stopped_ = false;
};

}  // namespace hosts::replay
