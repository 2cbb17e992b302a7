/*
 * Runs the program on the script's clock while a live host shows it at real speed. Each wait is
 * answered by timeline_ first; Pace then holds the answer back until live_ has reached the same
 * time. Keys from live_ are read only to find Escape. The script's messages collect in messages_
 * until Finish hands them on.
 */
#include "hosts/replay/replay_host.h"

#include "pc/keyboard_keys.h"

namespace hosts::replay {
namespace {

bool IsEscapePress(const pc::KeyEvent& event) {
    return event.scanCode == pc::Key("Esc").make && !event.extended && !event.released;
}

}  // namespace

// Members are initialised in the order the class declares them: scriptName_ is copied before the
// parameter is moved into timeline_, and messages_ exists before the callback can append to it.
ReplayHost::ReplayHost(std::unique_ptr<pc::Host> live, headless::Script script,
                       std::string scriptName, headless::TextSink messages)
    : live_(std::move(live)),
      messagesOut_(std::move(messages)),
      scriptName_(scriptName),
      timeline_(
          std::move(script), std::move(scriptName), [](std::string_view) {},
          [this](std::string_view text) { messages_ += text; }),
      origin_(live_->Now()) {}

std::optional<pc::KeyEvent> ReplayHost::WaitKeyEvent(pc::HostTime until) {
    const std::optional<pc::KeyEvent> event = timeline_.WaitKeyEvent(until);
    Pace();
    return event;
}

void ReplayHost::Pace() {
    // Both clocks count from their own start: with origin_ at 1000 and the timeline at 250, the
    // wait ends at 1250.
    const pc::HostTime due = origin_ + timeline_.Now();
    // Once at least, so that the viewer's Escape is seen even when the replay runs late.
    do {
        const std::optional<pc::KeyEvent> event = live_->WaitKeyEvent(due);
        // A key also ends the live wait early, so the loop goes on until the clock is there.
        if (event && IsEscapePress(*event)) stopped_ = true;
    } while (!stopped_ && !live_->QuitRequested() && live_->Now() < due);
}

void ReplayHost::Present(const pc::VideoState& video) {
    timeline_.Present(video);
    live_->Present(video);
}

std::optional<int> ReplayHost::QuitRequested() {
    if (stopped_) return 0;
    if (const std::optional<int> status = live_->QuitRequested()) return status;
    return timeline_.QuitRequested();
}

int ReplayHost::Finish(int exitCode) {
    // Stopped by the viewer, the rest of the script is not the program's business.
    const bool interrupted = stopped_ || live_->QuitRequested();
    const int status = interrupted ? exitCode : timeline_.Finish(exitCode);
    live_->Finish(status);
    // An interrupted run returns the program's own exit code, which might equal this status by
    // chance.
    if (!interrupted && status == headless::ScriptEndedStatus)
        messages_ += scriptName_ + ": the recording ends here, before the program did\n";
    messagesOut_(messages_);
    return status;
}

}  // namespace hosts::replay
