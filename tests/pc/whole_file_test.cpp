// Writing a whole file on a real file system: through a new file renamed over the old one where
// the folder allows it, keeping the old file's permissions and group; where it stands where the
// folder refuses new files or the file is another user's; never into anything but a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/disk.h"
#include "pc/machine.h"
#include "support/fake_host.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace pc {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave the helper and the test would run on.
#define SKIP_UNLESS_ANOTHER_USER_CAN_BE_MADE()                                                   \
    if (!testsupport::CanBecomeAnotherUser()) GTEST_SKIP() << "needs root, to write as another " \
                                                              "user"

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override { PowerOn(host); }

    static void WriteBytes(const std::string& at, const Bytes& bytes) {
        std::ofstream out(at, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes ReadBytes(const std::string& at) {
        std::ifstream in(at, std::ios::binary);
        // istreambuf_iterator hands over raw bytes, where istream_iterator would skip those that
        // look like white space. A file that cannot be opened reads as empty.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static struct stat Stat(const std::string& at) {
        // Zeroed first, so a failed stat gives zeros and not leftover stack contents.
        struct stat info {};
        stat(at.c_str(), &info);
        return info;
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(directory))
            names.push_back(item.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to be compared with a
        // fixed list. Listing is how the tests notice a ".new" file left behind.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::FakeHost host;
    const testsupport::TempFolder folder{"whole-file"};
    // Members are initialised in the order they are declared, so these two must stay below the
    // folder they are taken from.
    const std::string directory = folder.Path(), path = folder / "FILE";
    const Bytes table = Bytes(2400, 0x5A);
};

TEST_F(WholeFileTest, ANewFileIsMadeAndALongerOneIsCutToTheNewContents) {
    ASSERT_EQ(WriteWholeFile(path, table), DiskStatus::Ok);
    EXPECT_EQ(ReadBytes(path), table);
    // The old file is longer than the 2400 new bytes; without a cut, 1696 old ones would remain at
    // the end.
    WriteBytes(path, Bytes(4096, 1));
    ASSERT_EQ(WriteWholeFile(path, table), DiskStatus::Ok);
    EXPECT_EQ(ReadBytes(path), table);
    EXPECT_EQ(Listing(), std::vector<std::string>{"FILE"});
}

TEST_F(WholeFileTest, TheNewFileReplacesTheOldOneWithItsPermissionsAndGroup) {
    WriteBytes(path, {1});
    constexpr gid_t Users = 100;
    // Giving a file to another group needs root or membership in that group; without either the
    // test stops here.
    ASSERT_EQ(chown(path.c_str(), geteuid(), Users), 0);
    // chmod is not cut by the umask. A new file would commonly get 0644, so finding 0664 later
    // shows that the mode was carried over.
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    const struct stat old = Stat(path);
    ASSERT_EQ(WriteWholeFile(path, table), DiskStatus::Ok);
    const struct stat now = Stat(path);
    // The old and new files exist side by side until the rename, so their inode numbers cannot be
    // the same.
    EXPECT_NE(now.st_ino, old.st_ino) << "renamed into place, not written through";
    EXPECT_EQ(now.st_mode & 0777, 0664u);
    EXPECT_EQ(now.st_gid, Users);
    EXPECT_EQ(ReadBytes(path), table);
    EXPECT_EQ(Listing(), std::vector<std::string>{"FILE"});
}

TEST_F(WholeFileTest, ALeftoverNewFileThatIsALinkIsRemovedNotWrittenThrough) {
    const std::string victim = directory + "/victim";
    WriteBytes(victim, {9});
    // The link sits at the name used for the new file. Opening it for writing would follow it and
    // overwrite the victim.
    fs::create_symlink(victim, path + ".new");
    ASSERT_EQ(WriteWholeFile(path, table), DiskStatus::Ok);
    EXPECT_EQ(ReadBytes(path), table);
    EXPECT_EQ(ReadBytes(victim), Bytes{9});
    EXPECT_EQ(Listing(), (std::vector<std::string>{"FILE", "victim"}));
}

TEST_F(WholeFileTest, NothingButARegularFileIsWritten) {
    // An ordinary open of a pipe for writing waits until somebody reads from it, so the kind of
    // file has to be known before it is opened, or this test would hang.
    ASSERT_EQ(mkfifo((directory + "/pipe").c_str(), 0666), 0);
    fs::create_directory(directory + "/folder");
    for (const std::string& odd :
         {directory + "/pipe", directory + "/folder", std::string("/dev/null")})
        EXPECT_EQ(WriteWholeFile(odd, table), DiskStatus::NotAFile) << odd;
    // Renaming a new file over the pipe would also have destroyed it, so it must still be a pipe
    // afterwards.
    EXPECT_TRUE(fs::is_fifo(directory + "/pipe"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "pipe"}));
}

// A shared file as its users have it: who owns the folder and the file, and their modes.
struct SharedCase {
    // This becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    mode_t folderMode;
    // True gives the file to nobody, false leaves it with root.
    bool fileIsNobodys;
    mode_t fileMode;
    bool rootsLeftover;  // root's BLOXEN-style leftover `.new` that nobody may not remove
    DiskStatus status;
    // False means a new file was renamed over the old one. It is true for a refused save too,
    // since the file is then left alone.
    bool sameInode;  // written where it stands
};

void PrintTo(const SharedCase& c, std::ostream* out) {
    *out << c.name;
}

// WholeFileTest already derives from Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SharedFileTest : public WholeFileTest, public ::testing::WithParamInterface<SharedCase> {};

// In a sticky folder nobody may add files but may replace or remove only their own, so root's file
// is written in place. An open folder would allow the replacement, but the file would then belong
// to nobody, so it is written in place too. With root's leftover in the way, the inode must still
// change, so the new file needs a different name from ".new".
INSTANTIATE_TEST_SUITE_P(
    Layouts, SharedFileTest,
    ::testing::Values(
        SharedCase{"ReadOnlyFolderOthersFile", 0555, false, 0666, false, DiskStatus::Ok, true},
        SharedCase{"ReadOnlyFolderOwnFile", 0555, true, 0644, false, DiskStatus::Ok, true},
        SharedCase{"StickyFolderOthersFile", 01777, false, 0666, false, DiskStatus::Ok, true},
        SharedCase{"OpenFolderOthersFile", 0777, false, 0666, false, DiskStatus::Ok, true},
        SharedCase{"StickyFolderOwnFile", 01777, true, 0644, false, DiskStatus::Ok, false},
        SharedCase{"StickyFolderOthersLeftover", 01777, true, 0644, true, DiskStatus::Ok, false},
        SharedCase{"ReadOnlyFolderReadOnlyFile", 0555, false, 0644, false,
                   DiskStatus::WriteProtected, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SharedFileTest, NobodysSaveReachesTheFileAndLeavesNothingBehind) {
    SKIP_UNLESS_ANOTHER_USER_CAN_BE_MADE();
    const SharedCase& c = GetParam();
    // The old contents are as long as the new ones, so the size cannot hide which of them is in
    // the file.
    const Bytes old(2400, 1);
    WriteBytes(path, old);
    // Root's file is in nobody's group, so that a new file of nobody's could look like it.
    const uid_t owner = c.fileIsNobodys ? testsupport::NobodyId : 0;
    ASSERT_EQ(chown(path.c_str(), owner, testsupport::NoGroupId), 0);
    ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
    if (c.rootsLeftover) WriteBytes(path + ".new", {7});
    ASSERT_EQ(chmod(directory.c_str(), c.folderMode), 0);
    const struct stat before = Stat(path);
    // The result comes back from another process as an int, so the enum is converted on the way
    // out and back again below, once a negative value has been ruled out.
    const int status = testsupport::AsNobody([&] { return int(WriteWholeFile(path, table)); });
    ASSERT_GE(status, 0);
    EXPECT_EQ(DiskStatus(status), c.status);
    EXPECT_EQ(ReadBytes(path), c.status == DiskStatus::Ok ? table : old);
    const struct stat after = Stat(path);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameInode);
    EXPECT_EQ(after.st_uid, before.st_uid) << "the file stays its owner's";
    EXPECT_EQ(after.st_mode, before.st_mode);
    std::vector<std::string> expected{"FILE"};
    // Nobody cannot remove root's leftover, so it is expected to stay, but no second temporary
    // file may join it.
    if (c.rootsLeftover) expected.push_back("FILE.new");
    EXPECT_EQ(Listing(), expected);
}

}  // namespace
}  // namespace pc
