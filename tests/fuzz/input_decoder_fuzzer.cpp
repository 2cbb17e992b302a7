// The input decoder on any bytes. The first byte sets the decoder up; then each byte says how
// many of those after it the next read holds and how long after the last read it comes.
#include <cstdint>
#include <cstdlib>

#include "hosts/terminal/input_decoder.h"

using namespace hosts::terminal;

namespace {

void TakeAll(InputDecoder& decoder) {
    while (const auto event = decoder.TakeEvent())
        if (event->scanCode == 0 || event->scanCode > 0x7F || (event->released && event->character))
            std::abort();
    while (decoder.TakeTerminalKey()) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto latin1 = HighByteCharactersOf("ISO-8859-1");
    if (size == 0) return 0;
    InputDecoder decoder;
    decoder.SetExplicitReleases(data[0] & 1);
    if (data[0] & 2) decoder.SetHighByteCharacters(latin1);
    if (data[0] & 4) decoder.SetTerminalKeyCharacters({3, 28, 26});
    pc::HostTime now{};
    for (size_t pos = 1; pos < size;) {
        const uint8_t read = data[pos++];
        const size_t length = std::min<size_t>(read & 0x1F, size - pos);
        now += std::chrono::milliseconds((read >> 5) * 20);
        decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + pos), length), now);
        pos += length;
        TakeAll(decoder);
    }
    // As a host waits, deadline after deadline: they must run out.
    for (int step = 0; const auto next = decoder.NextDeadline(); ++step) {
        if (step == 1000 || *next + InputDecoder::ReleaseDelay < now) std::abort();
        now = std::max(now, *next);
        decoder.Advance(now);
        TakeAll(decoder);
    }
    decoder.ReleaseAll();
    TakeAll(decoder);
    return 0;
}
