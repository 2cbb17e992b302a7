// What the web host asks of its page (page.js, through web_host_library.js): the clock, the wait,
// the keyboard's events, the canvas, the speaker and the stored files.
#pragma once

#include <cstdint>

extern "C" {

// Milliseconds of the game's time since the page started: real time, standing still while the
// page is hidden.
double bloxen_page_now_ms();
// Returns after `ms` of the game's time (infinity: never), or soon after the page's next event,
// whichever comes first; while the page is hidden, not before it shows again. The page runs on
// meanwhile.
void bloxen_page_sleep_ms(double ms);

enum BloxenPageEvent { BloxenNoEvent, BloxenKeyDown, BloxenKeyUp, BloxenKeysLost };
// The oldest event the page has for the host: a key that went down (or repeats) or came up, with
// its KeyboardEvent.code (at most `codeSize` - 1 bytes and a 0) and for a key going down the
// character it typed (0 for none); or that the page lost the keyboard.
BloxenPageEvent bloxen_page_take_event(char* code, int codeSize, uint32_t* typed);
// True once the page is being closed: the program ends at its next safe point.
bool bloxen_page_closing();

// Shows `rows` rows of the picture from row `top` on: `width` pixels a row, each red, green, blue
// and alpha bytes.
void bloxen_page_draw(const uint8_t* rgba, int width, int top, int rows);
// The speaker's tone from the game's time `atMs` on; 0 is off.
void bloxen_page_tone(double atMs, unsigned hertz);
// The program has ended with this status; the page keeps its last screen.
void bloxen_page_finished(int status);

// Keeps the folder at `path` in the browser's storage: its files are there as they were last
// stored, and a file written whole (flushed, or renamed into place) is stored whole again.
void bloxen_page_keep_folder(const char* path);
}
