// A freshly powered-on PC with the console and the window toolkit started, the high scores at
// zero and their file kept in a directory of the test's own, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "display/console.h"
#include "display/screen.h"
#include "engine/settings.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"
#include "scores/high_score_state.h"
#include "support/fake_host.h"
#include "ui/windows.h"

namespace scores::testing {

namespace scan = testsupport::scan;
using Bytes = std::vector<uint8_t>;

class ScoresTest : public ::testing::Test {
  protected:
    testsupport::FakeHost host;
    std::filesystem::path directory;
    // What each error window said on its first line when a key press came to it.
    std::vector<std::string> errorMessages;

    void SetUp() override {
        char name[] = "/tmp/bloxen-scores-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
        PowerOn(pc::Adapter::Vga);
    }
    void TearDown() override {
        unsetenv(HighScoreFileVariable);
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    void PowerOn(pc::Adapter adapter) {
        host.config.adapter = adapter;
        pc::PowerOn(host);
        display::console = {};
        display::InitConsole();
        ui::InitWindowToolkit();
        engine::gameSettings = {};
        engine::gameSettings.screenMode = 2;
        highScores = {};
        UseFileAt(directory / HighScoreFileName);
        playerNames = {"Player 1", "Player 2", "Player 3"};
    }
    // The file the program keeps its table in, as a player names it.
    static void UseFileAt(const std::filesystem::path& file) {
        setenv(HighScoreFileVariable, file.c_str(), 1);
    }
    void UseFiftyRows() {
        display::SetTextMode(display::Colour80x50);
        engine::gameSettings.screenMode = 1;
    }

    std::filesystem::path FilePath() const { return directory / HighScoreFileName; }
    void WriteFileBytes(const Bytes& bytes) const {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::optional<Bytes> ReadFileBytes() const {
        std::ifstream in(FilePath(), std::ios::binary);
        if (!in) return std::nullopt;
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // What a save leaves in the directory: the file and the lock file that programs sharing it
    // take turns on.
    const std::vector<std::string> savedFiles{"BLOXEN.HI3", "BLOXEN.HI3.lock"};
    // Every name in the directory, to see that a save left nothing behind.
    std::vector<std::string> DirectoryListing() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(directory))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A result of this run as the name entry leaves it, without the window: at its place in the
    // table, not saved yet.
    static void PutResult(size_t row, std::string_view name, int32_t score) {
        HighScoreEntry* entry = MakeRoomForResult(highScores.table, highScores.unsaved, row, score);
        ASSERT_NE(entry, nullptr);
        SetEntryName(*entry, name);
    }

    void Tap(uint8_t code) { host.Tap(code); }
    // Types `keys` as on a US keyboard; '\n' is Enter and '\x1b' Escape.
    void TypeKeys(std::string_view keys) {
        for (const char key : keys) key == '\x1b' ? Tap(scan::Esc) : host.Type(std::string(1, key));
    }
    // Key presses not yet taken by the program (the release of its last key may still wait).
    size_t PressesLeft() const {
        return size_t(std::count_if(host.keys.begin(), host.keys.end(),
                                    [](const pc::KeyEvent& key) { return !key.released; }));
    }
    // Row y of the screen (from 1), columns `from` to `to`, as the characters it shows.
    static std::string ScreenRow(int y, int from = 1, int to = pc::TextColumns) {
        std::string row;
        for (int x = from; x <= to; ++x) row.push_back(char(pc::Video().Character(x - 1, y - 1)));
        return pc::Cp437ToUtf8(row);
    }
    void RecordErrorMessages() {
        host.beforeKey = [this](const pc::KeyEvent& key) {
            if (!key.released) errorMessages.push_back(ErrorMessageShown());
        };
    }
    static std::string ErrorMessageShown() {
        if (ScreenRow(10, 37, 44) != " ERROR! ") return "(no error window)";
        std::string text = ScreenRow(11, 26, 54);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    static uint8_t AttributeAt(int x, int y) { return pc::Video().Attribute(x - 1, y - 1); }
    static std::vector<std::string> ScreenRows(int first, int last) {
        std::vector<std::string> rows;
        for (int y = first; y <= last; ++y) rows.push_back(ScreenRow(y));
        return rows;
    }
};

// A table image with a result of its own in every place, and the file bytes of it.
inline HighScoreTable SampleTable() {
    HighScoreTable table = DefaultTable();
    for (size_t row = 1; row < RowsInTable; ++row) {
        for (size_t place = 1; place <= PlacesPerRow; ++place) {
            HighScoreEntry& entry = table[row][place - 1];
            SetEntryName(entry, "Ann" + std::to_string(row) + "-" + std::to_string(place));
            SetEntryScore(entry, int32_t(50000 - 1000 * row - 10 * place));
            entry.check = EntryCheckByte(entry);
        }
    }
    return table;
}
inline Bytes ImageOf(const HighScoreTable& table) {
    const auto bytes = TableBytes(table);
    return Bytes(bytes.begin(), bytes.end());
}

// The image a save writes of `table`: the header and every check byte.
inline Bytes SavedImageOf(const HighScoreTable& table) {
    Bytes image = ImageOf(table);
    std::copy(HeaderText.begin(), HeaderText.end(), image.begin());
    image[HeaderText.size()] = HeaderEnd;
    for (size_t row = 1; row < RowsInTable; ++row)
        for (size_t place = 0; place < PlacesPerRow; ++place)
            image[row * 240 + place * 24 + 23] = EntryCheckByte(table[row][place]);
    return image;
}

}  // namespace scores::testing
