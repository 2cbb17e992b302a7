// Saving the table: the bytes written, the free-space check, the error window with its retry and
// give-up, and that a failed or abandoned save leaves the old file as it was.
#include <sys/stat.h>

#include "scores/disk_error.h"
#include "scores_fixture.h"

namespace scores::testing {
namespace {

// Runs the save against a fake host and compares the file, the table in memory and the directory
// afterwards. Keys are queued before the save is called, because it reads them itself while its
// error window is open. The host's beforeKey hook runs as a key is about to be taken, so a test
// can read the window there or change the disk between two attempts. SetUp installs a hook that
// records messages; a test that assigns its own hook replaces that one and has to record for
// itself. The parameterised fixtures further down build on this class and add the free-space
// answer, the fault or the odd file.
class SaveTest : public ScoresTest {
  protected:
    void SetUp() override {
        ScoresTest::SetUp();
        host.freeBytes = 1u << 20;  // whatever the test machine's disk holds
        RecordErrorMessages();
    }
    // The names and scores of every mode, which no failed save may change.
    static std::vector<std::pair<std::string, int32_t>> Results() {
        std::vector<std::pair<std::string, int32_t>> results;
        // Row 0 is the 240-byte header seen as a row, so the results start at row 1.
        for (size_t row = 1; row < RowsInTable; ++row)
            for (const HighScoreEntry& entry : highScores.table[row])
                results.emplace_back(EntryName(entry), EntryScore(entry));
        return results;
    }
};

TEST_F(SaveTest, TheFirstSaveWritesTheHeaderZerosAndEveryCheckByte) {
    LoadHighScores();
    SaveHighScores();
    const auto saved = ReadFileBytes();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), RecordSize);
    EXPECT_EQ(std::string(saved->begin(), saved->begin() + 24), "BLOXEN! High Score File.");
    EXPECT_EQ((*saved)[24], 0x1A);
    // With no file to load, the header in memory is all zeros, and the save fills in only its
    // first 25 bytes. ASSERT stops at the first wrong byte instead of reporting up to 215 of them.
    for (size_t i = 25; i < 240; ++i) ASSERT_EQ((*saved)[i], 0) << "byte " << i;
    EXPECT_EQ(*saved, SavedImageOf(DefaultTable()));
    EXPECT_EQ(DirectoryListing(), savedFiles);
    EXPECT_TRUE(errorMessages.empty());
}

TEST_F(SaveTest, TheReservedHeaderBytesAreWrittenBackAsTheyWereRead) {
    Bytes image = ImageOf(SampleTable());
    // The factor 7 is odd, so no value comes twice within 240 bytes and a byte written back at the
    // wrong offset shows. Byte 25, the first one the save must keep, holds 25 * 7 + 1 = 176.
    for (size_t i = 0; i < 240; ++i) image[i] = uint8_t(i * 7 + 1);
    WriteFileBytes(image);
    LoadHighScores();
    SaveHighScores();
    // Only bytes 0 to 24 differ from what was read. The sample's check bytes are already right, so
    // recomputing them changes nothing.
    const Bytes expected = [&] {
        Bytes bytes = image;
        std::copy(HeaderText.begin(), HeaderText.end(), bytes.begin());
        bytes[24] = 0x1A;
        return bytes;
    }();
    EXPECT_EQ(ReadFileBytes(), expected);
}

TEST_F(SaveTest, DamagedEntriesAreSavedMendedWithTheirNewCheckBytes) {
    HighScoreTable table = SampleTable();
    // The first letter changes from 'A' to '@' while the check byte stays, so the load finds place
    // 3 of row 8 damaged.
    table[8][2].name[0] ^= 1;
    WriteFileBytes(ImageOf(table));
    LoadHighScores();
    SaveHighScores();
    // Cleared so that the second load shows what the file holds, not what the first one left in
    // memory.
    highScores = {};
    LoadHighScores();
    EXPECT_EQ(EntryName(highScores.table[8][2]), "Nobody");
    // The name alone would prove little, since a second mending would give "Nobody" too. A load
    // leaves the check byte of a mended entry as it was, so an intact entry here means the save
    // wrote a new one.
    EXPECT_TRUE(EntryIntact(highScores.table[8][2]));
}

TEST_F(SaveTest, ALongerFileIsSavedAs2400Bytes) {
    Bytes longer = ImageOf(SampleTable());
    longer.resize(4096, 0x55);
    WriteFileBytes(longer);
    LoadHighScores();
    SaveHighScores();
    // The 1696 bytes behind the table are gone, so the save does not just overwrite the start of
    // the old file.
    EXPECT_EQ(ReadFileBytes()->size(), RecordSize);
}

// The limit itself is enough: 1680 free bytes save and 1679 do not. The saved flag also decides
// whether an Escape is queued for the window.
struct FreeSpaceCase {
    const char* name;
    uint64_t freeBytes;
    bool saved;
};

class FreeSpaceTest : public SaveTest, public ::testing::WithParamInterface<FreeSpaceCase> {};

INSTANTIATE_TEST_SUITE_P(Answers, FreeSpaceTest,
                         ::testing::Values(FreeSpaceCase{"Exactly1680Saves", 1680, true},
                                           FreeSpaceCase{"PlentySaves", 1u << 30, true},
                                           FreeSpaceCase{"Only1679IsNotEnough", 1679, false},
                                           FreeSpaceCase{"NoneIsNotEnough", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FreeSpaceTest, TooLittleFreeSpaceShowsTheWindowAndEscapeKeepsTheOldFile) {
    const Bytes old = ImageOf(SampleTable());
    WriteFileBytes(old);
    LoadHighScores();
    PutResult(1, "Kim", 99999);
    // Taken after the new result is in, so the comparison at the end also shows that giving up
    // does not drop it from memory.
    const auto results = Results();
    host.freeBytes = GetParam().freeBytes;
    if (!GetParam().saved) Tap(scan::Esc);
    SaveHighScores();
    if (GetParam().saved) {
        EXPECT_TRUE(errorMessages.empty());
        EXPECT_EQ(ReadFileBytes(), SavedImageOf(highScores.table));
    } else {
        EXPECT_EQ(errorMessages, std::vector<std::string>{"Not enough disk space"});
        EXPECT_EQ(ReadFileBytes(), old);
    }
    EXPECT_EQ(Results(), results);
    // The lock file is there in the refused cases too, so it is made even when nothing is saved.
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

TEST_F(SaveTest, AFreeSpaceQueryThatFailsIsNotEnough) {
    // Without a set answer the host asks the real file system, which is what has to fail here.
    host.freeBytes.reset();
    // The system cannot ask a folder that is not there.
    UseFileAt(directory / "gone" / "BLOXEN.HI3");
    LoadHighScores();
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Not enough disk space"});
}

TEST_F(SaveTest, EnterAsksForTheFreeSpaceAgain) {
    LoadHighScores();
    host.freeBytes = 100;
    // The first attempt and the first retry both see 100 bytes. The hook raises the figure to 1680
    // before the second Enter is taken, so the third attempt saves. Releases are skipped, or a tap
    // would be counted twice.
    host.beforeKey = [this](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        if (errorMessages.size() == 2) host.freeBytes = 1680;  // room made after the second window
    };
    Tap(scan::Enter);
    Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages,
              (std::vector<std::string>{"Not enough disk space", "Not enough disk space"}));
    EXPECT_EQ(ReadFileBytes(), SavedImageOf(DefaultTable()));
}

struct FaultCase {
    const char* name;
    pc::DiskCondition condition;
    const char* message;
};

class InjectedFaultTest : public SaveTest, public ::testing::WithParamInterface<FaultCase> {};

INSTANTIATE_TEST_SUITE_P(
    Faults, InjectedFaultTest,
    ::testing::Values(FaultCase{"WriteProtected", pc::DiskCondition::WriteProtected,
                                "Disk is write protected"},
                      FaultCase{"NotReady", pc::DiskCondition::NotReady, "Drive not ready"},
                      FaultCase{"Full", pc::DiskCondition::Full, "Not enough disk space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(InjectedFaultTest, EscapeWritesNothingAndKeepsTheOldFile) {
    host.freeBytes.reset();  // the disk's own answer, which a full disk makes 0
    const Bytes old = ImageOf(SampleTable());
    WriteFileBytes(old);
    LoadHighScores();
    PutResult(2, "Kim", 77777);
    const auto results = Results();
    // Set only after the load, which has to read the sample from a working disk first.
    host.disk = GetParam().condition;
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(ReadFileBytes(), old);
    EXPECT_EQ(Results(), results);
    EXPECT_EQ(DirectoryListing(), savedFiles);
}

TEST_P(InjectedFaultTest, EnterRetriesUntilTheDiskIsBack) {
    host.freeBytes.reset();
    WriteFileBytes(ImageOf(SampleTable()));
    LoadHighScores();
    host.disk = GetParam().condition;
    host.beforeKey = [this](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        // The disk comes back while the third window is open, before its Enter is taken: three
        // attempts fail and the fourth saves.
        if (errorMessages.size() == 3) host.disk = pc::DiskCondition::Ok;
    };
    for (int i = 0; i < 3; ++i) Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>(3, GetParam().message));
    EXPECT_EQ(ReadFileBytes(), SavedImageOf(SampleTable()));
    // Each of the three windows took one Enter, and the save that worked asked for none.
    EXPECT_EQ(PressesLeft(), 0u);
}

// The window sets no colours of its own: the text attribute in force, the plain title attribute.
TEST_F(SaveTest, TheErrorWindowIsDrawnInTheAttributesInForceAndGivesTheScreenBack) {
    host.disk = pc::DiskCondition::NotReady;
    LoadHighScores();
    // The letter depends on x + y, so text put back one row or one column off would differ from
    // the picture taken before.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) display::WriteCell(x, y, {uint8_t('a' + (x + y) % 26), 0x1E});
    const auto before = ScreenRows(1, 25);
    // Unlike the 0x1E of the cells beneath, so 0x4F in the window can only come from the attribute
    // in force.
    display::TextAttribute() = 0x4F;
    std::vector<std::string> window;
    std::vector<uint8_t> attributes;
    host.beforeKey = [&](const pc::KeyEvent& key) {
        // Only the first press, the 'x', takes the picture; the later ones find it already filled.
        if (!window.empty() || key.released) return;
        for (int y = 10; y <= 13; ++y) window.push_back(ScreenRow(y, 25, 55));
        // The corner, the title's first cell, the first letter of the message and the blank at the
        // end of the key line, so the padding is checked as well.
        attributes = {AttributeAt(25, 10), AttributeAt(37, 10), AttributeAt(26, 11),
                      AttributeAt(54, 12)};
    };
    host.Type("x ");
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(window, (std::vector<std::string>{
                          "┌─────────── ERROR! ──────────┐",
                          "│Drive not ready              │",
                          "│ESC-Abort ENTER-Retry        │",
                          "└─────────────────────────────┘",
                      }));
    EXPECT_EQ(attributes, (std::vector<uint8_t>{0x4F, 0x07, 0x4F, 0x4F}));
    EXPECT_EQ(ScreenRows(1, 25), before);
    EXPECT_EQ(display::TextAttribute(), 0x4F);
    EXPECT_EQ(PressesLeft(), 0u) << "other keys are passed over until Escape";
}

TEST_F(SaveTest, ShowDiskErrorTellsEnterFromEscapeAndPassesOverOtherKeys) {
    struct Case {
        std::string keys;
        bool retry;
    };
    // Each string ends with the key that closes the window, so no press may be left over. The
    // window count shows that both ways out close it.
    for (const Case& c : {Case{"\n", true}, Case{"abc\n", true}, Case{"q\x1b", false}}) {
        TypeKeys(c.keys);
        EXPECT_EQ(ShowDiskError("Drive not ready"), c.retry) << c.keys;
        EXPECT_EQ(PressesLeft(), 0u);
        EXPECT_EQ(ui::toolkit.openWindowCount, 0);
    }
}

TEST_F(SaveTest, TheSecondByteOfAnExtendedKeyCountsAsACharacterToo) {
    host.Tap(scan::Left, true);  // 0 then 75: neither ends the window
    host.Tap(scan::Enter);
    EXPECT_TRUE(ShowDiskError("Drive not ready"));
    // Alt with it gives 0 then 27, which is Escape's code
    constexpr uint8_t RightBracket = pc::MakeCode("RightBracket");
    // Alt has to be down before the bracket is tapped and up again before Enter, or neither key
    // would give the intended code.
    host.Press(scan::Alt);
    host.Tap(RightBracket);
    host.Release(scan::Alt);
    host.Tap(scan::Enter);
    EXPECT_FALSE(ShowDiskError("Drive not ready"));
    // The 27 already ended the window as an Escape, so the Enter queued behind it is still
    // waiting.
    EXPECT_EQ(PressesLeft(), 1u);
}

// Something other than a file standing where the file should be: there, but never read or
// written as one; the game goes on with the defaults.
enum class OddFile { Folder, NamedPipe, LinkToDevNull };

class FileNotLoadedTest : public SaveTest, public ::testing::WithParamInterface<OddFile> {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        switch (GetParam()) {
            case OddFile::Folder:
                std::filesystem::create_directory(FilePath());
                std::ofstream(FilePath() / "inside") << "x";
                break;
            case OddFile::NamedPipe:
                ASSERT_EQ(mkfifo(FilePath().c_str(), 0666), 0);
                break;
            case OddFile::LinkToDevNull:
                std::filesystem::create_symlink("/dev/null", FilePath());
                break;
        }
        // The odd thing must be in place before the load, so that the table starts from the
        // defaults with the file marked as not loaded. The result entered next is then this run's
        // only one.
        LoadHighScores();
        ASSERT_EQ(ImageOf(highScores.table), ImageOf(DefaultTable()));
        engine::gameSettings.options[0].mode = engine::Normal;
        bool entered = false;
        host.Type("Zed\n");
        EnterHighScore(99999, 7, 0, entered);
        ASSERT_TRUE(entered);
        // The recording hook also ran for the keys of the name entry, where no error window was
        // open, and noted "(no error window)" for them.
        errorMessages.clear();
    }
};

const char* NameOf(OddFile odd) {
    // Indexed by the enum's value, so the order must match that of OddFile.
    static const char* const Names[] = {"Folder", "NamedPipe", "LinkToDevNull"};
    return Names[int(odd)];
}
// GoogleTest finds this overload through the enum's namespace and prints the name in its reports
// instead of a bare value.
void PrintTo(OddFile odd, std::ostream* out) {
    *out << NameOf(odd);
}

INSTANTIATE_TEST_SUITE_P(Things, FileNotLoadedTest,
                         ::testing::Values(OddFile::Folder, OddFile::NamedPipe,
                                           OddFile::LinkToDevNull),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST_P(FileNotLoadedTest, TheSaveDoesNotReplaceItAndEscapeGivesUp) {
    // symlink_status looks at the link itself. Following it would report the device behind it and
    // miss a link that had been replaced by a file.
    const auto kind = std::filesystem::symlink_status(FilePath()).type();
    Tap(scan::Esc);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Cannot write the file"});
    EXPECT_EQ(std::filesystem::symlink_status(FilePath()).type(), kind);
    EXPECT_EQ(DirectoryListing(), std::vector<std::string>{"BLOXEN.HI3"}) << "nothing made beside";
    // Side files named after the link's target instead of the link would turn up here.
    EXPECT_FALSE(std::filesystem::exists("/dev/null.lock"));
    EXPECT_FALSE(std::filesystem::exists("/dev/null.new"));
}

TEST_P(FileNotLoadedTest, OnceItCanBeReadTheRetryJoinsThisRunsResultsToIt) {
    host.beforeKey = [this](const pc::KeyEvent& key) {
        if (key.released) return;
        errorMessages.push_back(ErrorMessageShown());
        // The folder has a file in it, so a plain remove would fail; for the link, only the link
        // goes. This must come before the write, which would otherwise go through the link to
        // /dev/null or block on the pipe.
        std::filesystem::remove_all(FilePath());
        WriteFileBytes(ImageOf(SampleTable()));
    };
    Tap(scan::Enter);
    SaveHighScores();
    EXPECT_EQ(errorMessages, std::vector<std::string>{"Cannot write the file"});
    HighScoreTable expected = SampleTable();
    // 99999 beats the sample's best in this row, 50000 - 1000 - 10 = 48990, so the result takes
    // place 1 and "Ann1-1" moves to place 2. Places count from 1 here but from 0 in the array.
    MakeRoomAt(expected[1], 1);
    SetEntryName(expected[1][0], "Zed(7)");
    SetEntryScore(expected[1][0], 99999);
    // Forgets the joined table in memory, so what is compared below comes from the file.
    highScores = {};
    LoadHighScores();
    for (size_t row = 1; row < RowsInTable; ++row) {
        for (size_t place = 0; place < PlacesPerRow; ++place) {
            EXPECT_EQ(EntryName(highScores.table[row][place]), EntryName(expected[row][place]));
            EXPECT_EQ(EntryScore(highScores.table[row][place]), EntryScore(expected[row][place]));
        }
    }
}

}  // namespace
}  // namespace scores::testing
