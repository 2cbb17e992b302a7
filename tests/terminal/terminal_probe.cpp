// A small program on the terminal host, for the tests in a real terminal (tmux): it shows a
// fixed screen and the key events it receives, switches to 50 rows on M, rings on B, and ends on
// Q with closing lines, as the game does.
#include <cstdio>
#include <deque>
#include <string>

#include "hosts/terminal/terminal_host.h"
#include "pc/machine.h"

namespace {

void Write(int column, int row, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size() && column + int(i) < pc::TextColumns; ++i) {
        const uint16_t offset = uint16_t((row * pc::TextColumns + column + int(i)) * 2);
        pc::WriteByte(0xB800, offset, uint8_t(text[i]));
        pc::WriteByte(0xB800, uint16_t(offset + 1), attribute);
    }
}

void Int10(uint16_t ax) {
    pc::Registers r;
    r.ax = ax;
    pc::Int10(r);
}

std::string Describe(const pc::KeyEvent& e) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%s%02X", e.released ? '-' : '+', e.extended ? "e" : "",
                  e.scanCode);
    std::string out = text;
    if (e.character >= 0x20 && e.character < 0x7F)
        out += std::string("'") + char(e.character) + "'";
    return out;
}

void DrawScreen(const std::deque<std::string>& events) {
    const int rows = pc::Video().rows;
    for (int row = 0; row < rows; ++row) Write(0, row, std::string(80, ' '), 0x07);
    Write(0, 0, "TERMINAL PROBE", 0x1E);
    Write(20, 0, "rows " + std::to_string(rows), 0x0A);
    std::string line;
    for (const std::string& e : events) line += e + " ";
    Write(0, 2, line, 0x0F);
    // Every code page 437 character once, so that a capture can be compared with the table.
    for (int code = 0; code < 256; ++code) {
        const uint16_t offset = uint16_t(((4 + code / 64) * pc::TextColumns + code % 64) * 2);
        pc::WriteByte(0xB800, offset, uint8_t(code));
        pc::WriteByte(0xB800, uint16_t(offset + 1), uint8_t(0x07 + (code % 7) * 0x10));
    }
    Write(0, rows - 1, "last row", 0x70);
}

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<pc::Host> host = hosts::terminal::MakeTerminalHost(error);
    if (!host) {
        std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
        return 1;
    }
    pc::PowerOn(*host);
    std::deque<std::string> events;
    for (;;) {
        DrawScreen(events);
        host->Present(pc::Video());
        const auto event = host->WaitKeyEvent(host->Now() + std::chrono::milliseconds(200));
        if (auto status = host->QuitRequested()) return host->Finish(*status);
        if (!event) continue;
        events.push_back(Describe(*event));
        while (events.size() > 8) events.pop_front();
        if (event->released || event->extended) continue;
        if (event->scanCode == 0x32) Int10(pc::Video().rows == 25 ? 0x1112 : 0x0003);  // M
        if (event->scanCode == 0x30) {                                                 // B
            host->Tone(440);
            host->Tone(0);
        }
        if (event->scanCode == 0x10) break;  // Q
    }
    Int10(0x0003);
    Write(0, 0, "Probe closing line", 0x07);
    Write(0, 1, "second \x01 line", 0x07);
    host->Present(pc::Video());
    return host->Finish(0);
}
