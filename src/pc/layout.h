// Where things are on the PC, for the BIOS model and for the program code that reaches the
// hardware directly: the BIOS data area, the text memory, the I/O ports.
#pragma once

#include <cstdint>

namespace pc {

// Segments.
constexpr uint16_t BiosDataSegment = 0x0040;
constexpr uint16_t ColourTextSegment = 0xB800;
constexpr uint16_t MonoTextSegment = 0xB000;

// BIOS data area offsets (in BiosDataSegment).
constexpr uint16_t ShiftFlags1 = 0x17, ShiftFlags2 = 0x18;
constexpr uint16_t KeyBufferHead = 0x1A, KeyBufferTail = 0x1C;
constexpr uint16_t KeyBufferStart = 0x1E, KeyBufferEnd = 0x3E;
constexpr uint16_t VideoModeByte = 0x49, VideoColumnsWord = 0x4A, CursorPositionWord = 0x50;
constexpr uint16_t CursorShapeWord = 0x60, CrtBasePortWord = 0x63;
constexpr uint16_t TickCountDword = 0x6C, MidnightFlag = 0x70;
constexpr uint16_t VideoRowsByte = 0x84, CharHeightWord = 0x85, KeyboardFlags3 = 0x96;

// The CRT controller's base port as CrtBasePortWord holds it for a monochrome display.
constexpr uint16_t MonochromeCrtPort = 0x3B4;

// I/O ports and the values the keyboard handlers write to them.
constexpr uint16_t KeyboardDataPort = 0x60;
constexpr uint16_t SystemControlPort = 0x61;
constexpr uint16_t InterruptCommandPort = 0x20;
constexpr uint8_t KeyboardAcknowledgeBit = 0x80;  // pulsed in SystemControlPort
constexpr uint8_t EndOfInterrupt = 0x20;          // written to InterruptCommandPort

}  // namespace pc
