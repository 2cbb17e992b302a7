// The text console that every screen uses: text modes, a current window with its cursor and
// attribute, text and number output, line input, the BIOS keyboard, the millisecond delay, the
// speaker, random numbers and the clock. Coordinates are 1-based and counted inside the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/random.h"
#include "pc/types.h"

namespace display {

constexpr uint16_t Colour80x25 = 3;
constexpr uint16_t Mono80x25 = 7;
constexpr uint16_t Font8x8 = 256;
constexpr uint16_t Colour80x50 = Colour80x25 + Font8x8;  // 259

struct ConsoleState {
    uint16_t lastMode;
    uint8_t windowLeft, windowTop, windowRight, windowBottom;  // screen columns and rows, 1-based
    uint8_t textAttribute;
    uint8_t pendingScanCode;   // second half of an extended key read by WaitForKey
    uint32_t delayCountPerMs;  // delay-loop passes a millisecond, from the start-up calibration
};
extern ConsoleState console;

// The console's start-up: takes the current mode's screen as the window, attribute 7, and
// calibrates the delay loop.
void InitConsole();

void SetTextMode(uint16_t mode);
void SetWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);
void ClearWindow();
void ClearToLineEnd();
void MoveCursor(uint8_t x, uint8_t y);
uint8_t CursorColumn();
uint8_t CursorRow();
uint8_t& TextAttribute();
void SetTextColour(uint8_t colour);

void WriteText(std::string_view text);
void WriteNumber(int32_t value, uint8_t width);
void WriteLineEnd();
// Reads a typed line, echoed, ended by Enter; keeps its first `max` characters.
std::string ReadLineText(uint8_t max);

// The character of the next key in the BIOS buffer, waiting for one; 0 for an extended key,
// whose scan code the next call returns.
uint8_t WaitForKey();
bool KeyWaiting();

void DelayMs(uint16_t ms);
void ToneOn(unsigned hertz);
void ToneOff();

// Seeds the random generator (display/random.h) from the time of day.
void SeedRandom();

pc::TimeOfDay ReadClock();

// Delay-loop passes a millisecond from the passes of one timer tick; the two programs differ here.
uint32_t DelayCountPerMs(uint32_t passesPerTick);

}  // namespace display
