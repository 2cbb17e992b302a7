// fontgen <consolefonts dir> <output .cpp>
//
// Builds the video BIOS's code page 437 fonts (8x16 and 8x8) from console-setup's public-domain
// VGA console fonts, finding each code's glyph through the fonts' Unicode tables, and writes them
// as the C++ source of pc::RomFont8x16 and pc::RomFont8x8.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawn_glyphs.h"
#include "pc/cp437.h"

namespace {

struct ConsoleFont {
    std::string name;
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // one byte a row: the fonts used are 8 wide
    std::map<char32_t, int> glyphOf;           // first glyph that lists the character
};

std::optional<std::string> ReadGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string data;
    char buffer[8192];
    int got;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) data.append(buffer, got);
    const bool failed = got < 0;
    gzclose(file);
    if (failed) return std::nullopt;
    return data;
}

uint32_t Le32(const std::string& d, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(d[at + i]);
    return v;
}

// Reads the glyphs, then the Unicode table; a false return leaves a reason in error.
bool ParsePsf(const std::string& d, ConsoleFont& font, std::string& error) {
    size_t glyphsAt, count, bytesPerGlyph, width;
    bool hasTable, psf2;
    if (d.size() >= 4 && uint8_t(d[0]) == 0x36 && uint8_t(d[1]) == 0x04) {
        const uint8_t mode = d[2];
        psf2 = false;
        glyphsAt = 4;
        count = (mode & 1) ? 512 : 256;
        bytesPerGlyph = uint8_t(d[3]);
        font.height = int(bytesPerGlyph);
        width = 8;
        hasTable = (mode & 6) != 0;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
        psf2 = true;
        glyphsAt = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        count = Le32(d, 16);
        bytesPerGlyph = Le32(d, 20);
        font.height = int(Le32(d, 24));
        width = Le32(d, 28);
    } else {
        error = "not a PSF font";
        return false;
    }
    if (width != 8 || bytesPerGlyph != size_t(font.height) || font.height <= 0) {
        error = "not an 8-pixel-wide font";
        return false;
    }
    const size_t tableAt = glyphsAt + count * bytesPerGlyph;
    if (!hasTable || d.size() < tableAt) {
        error = hasTable ? "file is cut short" : "font has no Unicode table";
        return false;
    }
    for (size_t g = 0; g < count; ++g) {
        const auto* p = reinterpret_cast<const uint8_t*>(d.data() + glyphsAt + g * bytesPerGlyph);
        font.glyphs.emplace_back(p, p + bytesPerGlyph);
    }
    // Each glyph's entry lists single characters, then (after a separator) combining
    // sequences, which a one-character cell cannot use.
    size_t at = tableAt;
    for (int g = 0; g < int(count) && at < d.size(); ++g) {
        bool inSequences = false;
        while (at < d.size()) {
            char32_t c;
            if (!psf2) {
                if (at + 1 >= d.size()) break;
                c = uint8_t(d[at]) | uint8_t(d[at + 1]) << 8;
                at += 2;
                if (c == 0xFFFF) break;
                if (c == 0xFFFE) {
                    inSequences = true;
                    continue;
                }
            } else {
                const uint8_t b = d[at++];
                if (b == 0xFF) break;
                if (b == 0xFE) {
                    inSequences = true;
                    continue;
                }
                const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                c = more == 0 ? b : b & (0x3F >> more);
                for (int i = 0; i < more && at < d.size(); ++i)
                    c = c << 6 | (uint8_t(d[at++]) & 0x3F);
            }
            if (!inSequences) font.glyphOf.emplace(c, g);
        }
    }
    return true;
}

std::optional<ConsoleFont> LoadFont(const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name + ".psf.gz";
    const auto data = ReadGzip(path);
    if (!data) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    ConsoleFont font;
    font.name = name;
    std::string error;
    if (!ParsePsf(*data, font, error)) {
        std::fprintf(stderr, "fontgen: %s: %s\n", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return font;
}

// The console fonts draw the two pointers as the triangles U+25B6 and U+25C0.
char32_t AlternativeOf(char32_t c) {
    switch (c) {
        case 0x25BA:
            return 0x25B6;
        case 0x25C4:
            return 0x25C0;
        default:
            return 0;
    }
}

std::vector<uint8_t> Bitmap(const fontgen::DrawnGlyph& glyph) {
    std::vector<uint8_t> rows;
    for (const char* row : glyph.rows) {
        uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) bits = uint8_t(bits << 1 | (row[x] == '#'));
        rows.push_back(bits);
    }
    return rows;
}

bool IsBlank(int code) {
    return code == 0x00 || code == 0x20 || code == 0xFF;
}

// The glyph of every code, from the first font that has its character; false (with a message)
// when a code is found nowhere.
bool BuildFont(const std::vector<ConsoleFont>& fonts, int height, bool withDrawn,
               std::vector<uint8_t>& out) {
    out.assign(256 * height, 0);
    for (int code = 0; code < 256; ++code) {
        if (IsBlank(code)) continue;
        std::optional<std::vector<uint8_t>> glyph;
        if (withDrawn)
            for (const fontgen::DrawnGlyph& drawn : fontgen::Drawn8x8)
                if (drawn.code == code) glyph = Bitmap(drawn);
        const char32_t wanted = pc::Cp437ToUnicode[code];
        for (const ConsoleFont& font : fonts) {
            if (glyph) break;
            for (const char32_t c : {wanted, AlternativeOf(wanted)}) {
                const auto found = font.glyphOf.find(c);
                if (c != 0 && found != font.glyphOf.end()) {
                    glyph = font.glyphs[found->second];
                    break;
                }
            }
        }
        if (!glyph || int(glyph->size()) != height) {
            std::fprintf(stderr, "fontgen: no 8x%d glyph for code 0x%02X (U+%04X)\n", height, code,
                         unsigned(wanted));
            return false;
        }
        std::copy(glyph->begin(), glyph->end(), out.begin() + code * height);
    }
    return true;
}

void WriteArray(std::ostream& out, const char* name, const std::vector<uint8_t>& font, int height) {
    out << "const std::array<uint8_t, 256 * " << height << "> " << name << " = {\n";
    char line[16];
    for (int code = 0; code < 256; ++code) {
        out << "   ";
        for (int row = 0; row < height; ++row) {
            std::snprintf(line, sizeof line, " 0x%02X,", font[code * height + row]);
            out << line;
        }
        std::snprintf(line, sizeof line, "  // 0x%02X", code);
        out << line << "\n";
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen <consolefonts dir> <output .cpp>\n");
        return 1;
    }
    const std::string dir = argv[1];
    // FullGreek first: Uni2 draws the double-line box characters with the single-line glyphs.
    std::vector<ConsoleFont> fonts16, fonts8;
    for (const char* name : {"FullGreek-VGA16", "Uni2-VGA16"}) {
        auto font = LoadFont(dir, name);
        if (!font) return 1;
        fonts16.push_back(std::move(*font));
    }
    for (const char* name : {"FullGreek-VGA8", "Uni2-VGA8"}) {
        auto font = LoadFont(dir, name);
        if (!font) return 1;
        fonts8.push_back(std::move(*font));
    }
    std::vector<uint8_t> font16, font8;
    if (!BuildFont(fonts16, 16, false, font16) || !BuildFont(fonts8, 8, true, font8)) return 1;

    std::ostringstream text;
    text << "// Generated by tools/fontgen from console-setup's VGA console fonts. Do not edit.\n"
            "#include \"pc/rom_fonts.h\"\n\nnamespace pc {\n\n";
    WriteArray(text, "RomFont8x16", font16, 16);
    WriteArray(text, "RomFont8x8", font8, 8);
    text << "}  // namespace pc\n";

    std::ofstream file(argv[2], std::ios::binary);
    file << text.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
