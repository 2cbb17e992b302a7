#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/disk.h"
#include "pc/machine.h"
#include "support/fake_host.h"

namespace pc {
namespace {

class Disk : public ::testing::Test {
protected:
    void SetUp() override {
        PowerOn(host);
        char pattern[] = "/tmp/bloxen-disk-XXXXXX";
        directory = mkdtemp(pattern);
        path = directory + "/FILE";
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    DiskStatus WriteWhole(const std::vector<uint8_t>& bytes) {
        File f;
        DiskStatus s = CreateFile(path, f);
        if (s == DiskStatus::Ok) s = WriteFile(f, bytes);
        CloseFile(f);
        return s;
    }
    testsupport::FakeHost host;
    std::string directory, path;
};

TEST_F(Disk, ErrnoValuesFallIntoTheFaultClasses) {
    const struct {
        int error;
        DiskStatus status;
    } cases[] = {
        {EROFS, DiskStatus::WriteProtected}, {EACCES, DiskStatus::WriteProtected},
        {EPERM, DiskStatus::WriteProtected}, {EIO, DiskStatus::NotReady},
        {ENXIO, DiskStatus::NotReady},       {ENODEV, DiskStatus::NotReady},
        {ENOMEDIUM, DiskStatus::NotReady},   {ENOSPC, DiskStatus::NoSpace},
        {ENOENT, DiskStatus::NotFound},      {EBADF, DiskStatus::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusOfErrno(c.error), c.status) << c.error;
}

TEST_F(Disk, WritesReadsRenamesAndDeletes) {
    ASSERT_EQ(WriteWhole({1, 2, 3}), DiskStatus::Ok);
    File f;
    ASSERT_EQ(OpenExistingFile(path, f), DiskStatus::Ok);
    std::vector<uint8_t> buffer(10);
    size_t got = 0;
    EXPECT_EQ(ReadFile(f, buffer, got), DiskStatus::Ok);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[2], 3);
    CloseFile(f);
    EXPECT_EQ(RenameFile(path, path + "2"), DiskStatus::Ok);
    EXPECT_EQ(OpenExistingFile(path, f), DiskStatus::NotFound);
    EXPECT_EQ(DeleteFile(path + "2"), DiskStatus::Ok);
    EXPECT_TRUE(FreeDiskBytes(path).value_or(0) > 0);
}

TEST_F(Disk, InjectedFaults) {
    const struct {
        DiskCondition condition;
        DiskStatus write;
        bool freeSpaceZero;
    } cases[] = {
        {DiskCondition::Ok, DiskStatus::Ok, false},
        {DiskCondition::Full, DiskStatus::NoSpace, true},
        {DiskCondition::WriteProtected, DiskStatus::WriteProtected, false},
        {DiskCondition::NotReady, DiskStatus::NotReady, false},
    };
    for (const auto& c : cases) {
        host.disk = c.condition;
        EXPECT_EQ(WriteWhole({7}), c.write);
        EXPECT_EQ(FreeDiskBytes(path) == 0u, c.freeSpaceZero);
    }
    // The host's free-space answer, unless the disk is full.
    host.freeBytes = 1679;
    host.disk = DiskCondition::Ok;
    EXPECT_EQ(FreeDiskBytes(path), 1679u);
    host.disk = DiskCondition::Full;
    EXPECT_EQ(FreeDiskBytes(path), 0u);
}

TEST_F(Disk, TheProgramDirectoryIsThatOfTheProgramFile) {
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');
}

}  // namespace
}  // namespace pc
