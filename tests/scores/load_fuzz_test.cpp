// Files of every kind of wrong (truncated, oversized, random, damaged, hostile entries with good
// check bytes) never crash the load, and the table that comes out is always well formed: it
// shows, takes a new result, saves and loads back the same.
#include <climits>
#include <random>

#include "scores_fixture.h"

namespace scores::testing {
namespace {

class LoadFuzzTest : public ScoresTest {
  protected:
    std::mt19937 random{20240917};

    uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }
    uint8_t AnyByte() { return uint8_t(Below(256)); }

    Bytes RandomBytes(size_t size) {
        Bytes bytes(size);
        for (uint8_t& byte : bytes) byte = AnyByte();
        return bytes;
    }
    // Entries that pass their check byte but hold what no game writes.
    Bytes HostileImage() {
        HighScoreTable table = SampleTable();
        constexpr int32_t Extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 999999, 1000000, INT_MAX};
        for (size_t row = 1; row < RowsInTable; ++row) {
            for (HighScoreEntry& entry : table[row]) {
                entry.nameLength = Below(4) == 0 ? uint8_t(19 + Below(237)) : uint8_t(Below(19));
                // Control bytes and the bytes a screen or terminal might take as commands.
                for (uint8_t& c : entry.name) c = Below(2) ? uint8_t(Below(32)) : AnyByte();
                SetEntryScore(entry, Below(2) ? Extremes[Below(7)] : int32_t(random()));
                entry.check = EntryCheckByte(entry);
            }
        }
        return ImageOf(table);
    }
    Bytes AnyFile() {
        switch (Below(5)) {
            case 0:
                return RandomBytes(Below(6000));
            case 1: {
                Bytes image = ImageOf(SampleTable());
                image.resize(Below(RecordSize));
                return image;
            }
            case 2: {
                Bytes image = ImageOf(SampleTable());
                for (uint32_t flips = 1 + Below(40); flips > 0; --flips)
                    image[Below(RecordSize)] ^= uint8_t(1 + Below(255));
                return image;
            }
            case 3: {
                Bytes image = HostileImage();
                const Bytes tail = RandomBytes(Below(3000));
                image.insert(image.end(), tail.begin(), tail.end());
                return image;
            }
            default:
                return HostileImage();
        }
    }

    static Bytes BytesOf(const HighScoreEntry& entry) {
        const auto* first = reinterpret_cast<const uint8_t*>(&entry);
        return Bytes(first, first + sizeof entry);
    }
    // Every entry either came through unchanged and intact, or is a "Nobody" placeholder.
    static void ExpectWellFormed(const Bytes& file) {
        HighScoreTable fromFile = DefaultTable();
        if (file.size() >= RecordSize)
            std::copy_n(file.begin(), RecordSize, TableBytes(fromFile).begin());
        for (size_t row = 1; row < RowsInTable; ++row) {
            for (size_t place = 0; place < PlacesPerRow; ++place) {
                SCOPED_TRACE("mode " + std::to_string(row) + " place " + std::to_string(place + 1));
                const HighScoreEntry& loaded = highScores.table[row][place];
                const HighScoreEntry& original = fromFile[row][place];
                ASSERT_LE(loaded.nameLength, MaxNameLength);
                if (EntryIntact(original))
                    ASSERT_EQ(BytesOf(loaded), BytesOf(original));
                else
                    ASSERT_EQ(EntryName(loaded), "Nobody");
            }
        }
    }
    // On 50 rows, every place line keeps its column ends in their screen columns, and nothing
    // is written below the window.
    void ExpectTheTableShowsInItsColumns() {
        using ScreenCharacters = std::vector<std::array<uint8_t, pc::TextColumns>>;
        const auto characters = [] {
            ScreenCharacters rows(50);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < pc::TextColumns; ++x) rows[y][x] = pc::Video().Character(x, y);
            return rows;
        };
        const ScreenCharacters before = characters();
        ScreenCharacters shown;
        host.beforeKey = [&](const pc::KeyEvent& key) {
            if (!key.released) shown = characters();
        };
        Tap(scan::Space);
        ShowHighScores();
        host.beforeKey = nullptr;
        ASSERT_EQ(shown.size(), 50u);
        constexpr uint8_t Bar = 0xB3;
        for (const int band : {0, 1, 2}) {
            for (int place = 1; place <= 10; ++place) {
                const auto& line = shown[size_t(12 * band + place + 1)];
                SCOPED_TRACE("screen row " + std::to_string(12 * band + place + 2));
                // Frame, the end of columns 1 and 2 (a blank and a bar), the blanks of column 3.
                EXPECT_EQ(line[0], Bar);
                EXPECT_EQ(line[25], ' ');
                EXPECT_EQ(line[26], Bar);
                EXPECT_EQ(line[51], ' ');
                EXPECT_EQ(line[52], Bar);
                EXPECT_EQ(line[77], ' ');
                EXPECT_EQ(line[78], ' ');
                EXPECT_EQ(line[79], Bar);
            }
        }
        for (size_t y = 37; y < 50; ++y) EXPECT_EQ(shown[y], before[y]) << "screen row " << y + 1;
    }
};

TEST_F(LoadFuzzTest, AnyFileLoadsAsAWellFormedTableThatShows) {
    UseFiftyRows();
    for (int file = 0; file < 600; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        const Bytes bytes = AnyFile();
        WriteFileBytes(bytes);
        highScores = {};
        LoadHighScores();
        ExpectWellFormed(bytes);
        if (HasFatalFailure()) return;
        ExpectTheTableShowsInItsColumns();
        if (HasFailure()) return;
    }
}

TEST_F(LoadFuzzTest, AnyTableLoadedTakesAResultSavesAndLoadsBackTheSame) {
    for (int file = 0; file < 60; ++file) {
        SCOPED_TRACE("file " + std::to_string(file));
        WriteFileBytes(AnyFile());
        highScores = {};
        LoadHighScores();
        engine::gameSettings.options[0].mode = uint8_t(Below(9));
        host.Type("Fuzz\n");
        bool entered = false;
        EnterHighScore(int32_t(random()), int32_t(Below(70000)), 0, entered);
        host.keys.clear();
        SaveHighScores();
        const HighScoreTable saved = highScores.table;
        highScores = {};
        LoadHighScores();
        ASSERT_EQ(ImageOf(highScores.table), ImageOf(saved)) << "every saved entry is intact";
    }
}

}  // namespace
}  // namespace scores::testing
