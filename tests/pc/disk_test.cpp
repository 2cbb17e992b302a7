// The disk services on a real file system: fault classes, what may be opened, links, free space
// and the faults the host injects.
#include "pc/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/fake_host.h"
#include "support/temp_folder.h"

namespace pc {
namespace {

// Each test powers on a machine with its own fake host, because the disk services take injected
// faults and a preset amount of free space from that host. SetUp does not create the file at
// `path`; a test that needs it writes it first.
class Disk : public ::testing::Test {
  protected:
    void SetUp() override { PowerOn(host); }

    void WriteBytes(const std::string& at, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(at, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> ReadBytes(const std::string& at) const {
        std::ifstream in(at, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // A listening Unix socket at `at`, kept open for the test.
    void MakeSocket(const std::string& at) {
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy adds no terminator, but the address was zeroed and its last byte is left alone, so
        // the path stays terminated.
        at.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    testsupport::FakeHost host;
    const testsupport::TempFolder folder{"disk"};
    // These two are built from `folder` and must stay declared after it, since members are
    // initialised in the order of their declaration.
    const std::string directory = folder.Path(), path = folder / "FILE";
    int socketFd = -1;
};

TEST_F(Disk, ErrnoValuesFallIntoTheFaultClasses) {
    // Several errno values share a class, and EBADF stands for those without a class of their own.
    const struct {
        int error;
        DiskStatus status;
    } cases[] = {
        {EROFS, DiskStatus::WriteProtected}, {EACCES, DiskStatus::WriteProtected},
        {EPERM, DiskStatus::WriteProtected}, {EIO, DiskStatus::NotReady},
        {ENXIO, DiskStatus::NotReady},       {ENODEV, DiskStatus::NotReady},
        {ENOMEDIUM, DiskStatus::NotReady},   {ENOSPC, DiskStatus::NoSpace},
        {ENOENT, DiskStatus::NotFound},      {EISDIR, DiskStatus::NotAFile},
        {EBADF, DiskStatus::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusOfErrno(c.error), c.status) << c.error;
}

TEST_F(Disk, OnlyARegularFileOpensAndNothingWaitsForAWriter) {
    WriteBytes(path, {1, 2, 3});
    // A pipe without a writer: a plain blocking open for reading would hang here, so the test also
    // depends on OpenExistingFile coming back at all.
    ASSERT_EQ(mkfifo((directory + "/pipe").c_str(), 0666), 0);
    std::filesystem::create_directory(directory + "/folder");
    // On Linux, opening a socket fails with ENXIO, which StatusOfErrno alone would turn into
    // NotReady. The NotAFile expected below needs more than that errno.
    MakeSocket(directory + "/socket");
    std::filesystem::create_symlink(directory + "/pipe", directory + "/link-to-pipe");
    const struct {
        std::string at;
        DiskStatus status;
    } cases[] = {
        {path, DiskStatus::Ok},
        {directory + "/pipe", DiskStatus::NotAFile},
        {directory + "/link-to-pipe", DiskStatus::NotAFile},
        {directory + "/folder", DiskStatus::NotAFile},
        {directory + "/socket", DiskStatus::NotAFile},
        {"/dev/null", DiskStatus::NotAFile},
        {directory + "/missing", DiskStatus::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        File file;
        EXPECT_EQ(OpenExistingFile(c.at, file), c.status);
        EXPECT_EQ(file.IsOpen(), c.status == DiskStatus::Ok);
        // Runs in the failing cases too, on a File that never opened.
        CloseFile(file);
    }
    // The fixture has no TearDown that closes the socket, so a test that calls MakeSocket closes
    // it itself.
    close(socketFd);
}

TEST_F(Disk, ReadsWhatTheFileHolds) {
    WriteBytes(path, {1, 2, 3});
    File file;
    ASSERT_EQ(OpenExistingFile(path, file), DiskStatus::Ok);
    // The buffer is larger than the file on purpose: a short read is still Ok, and `got` tells how
    // many bytes count, here 3 of 10.
    std::vector<uint8_t> buffer(10);
    size_t got = 0;
    EXPECT_EQ(ReadFile(file, buffer, got), DiskStatus::Ok);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_EQ(CloseFile(file), DiskStatus::Ok);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(Disk, FollowLinksFindsTheFileThatALinkPointsTo) {
    std::filesystem::create_directory(directory + "/shared");
    const std::string table = directory + "/shared/TABLE";
    std::filesystem::create_symlink(table, directory + "/absolute");
    // A relative target counts from the folder that holds the link, so this one leads to
    // `directory` + "/shared/TABLE" whatever the working directory is.
    std::filesystem::create_symlink("shared/TABLE", directory + "/relative");
    // Takes two steps to resolve: chain to relative, then relative to shared/TABLE.
    std::filesystem::create_symlink("relative", directory + "/chain");
    std::filesystem::create_symlink("loop", directory + "/loop");
    const struct {
        std::string link;
        std::string target;
    } cases[] = {
        {path, path},  // no link, there or not
        {directory + "/absolute", table},
        {directory + "/relative", directory + "/shared/TABLE"},
        {directory + "/chain", directory + "/shared/TABLE"},  // the target need not exist
        {directory + "/loop", directory + "/loop"},           // given up, not followed for ever
    };
    for (const auto& c : cases) EXPECT_EQ(FollowLinks(c.link), c.target) << c.link;
}

TEST_F(Disk, FreeSpaceIsTheFileSystemsOrTheHostsAnswer) {
    // FILE has not been written here, so its folder must be enough for an answer. value_or(0)
    // turns a missing answer into a failed check.
    EXPECT_GT(FreeDiskBytes(path).value_or(0), 0u);
    EXPECT_EQ(FreeDiskBytes(directory + "/missing/FILE"), std::nullopt);
    host.freeBytes = 1679;
    EXPECT_EQ(FreeDiskBytes(path), 1679u);
    // The full disk outranks the 1679 bytes still set in the host, so the answer drops to 0.
    host.disk = DiskCondition::Full;
    EXPECT_EQ(FreeDiskBytes(path), 0u);
}

TEST_F(Disk, InjectedFaultsStopTheWriteAndLeaveTheOldFile) {
    const struct {
        DiskCondition condition;
        DiskStatus write;
    } cases[] = {
        {DiskCondition::Full, DiskStatus::NoSpace},
        {DiskCondition::WriteProtected, DiskStatus::WriteProtected},
        {DiskCondition::NotReady, DiskStatus::NotReady},
        {DiskCondition::Ok, DiskStatus::Ok},
    };
    // The old content is the single byte 1. The Ok case must stay last in the table, because it
    // replaces that byte with 7 and the failing cases expect to find 1.
    WriteBytes(path, {1});
    for (const auto& c : cases) {
        host.disk = c.condition;
        EXPECT_EQ(WriteWholeFile(path, std::vector<uint8_t>{7}), c.write);
        EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{uint8_t(c.write == DiskStatus::Ok ? 7 : 1)});
        // FILE must be the folder's only entry after each write, whether it failed or not, so no
        // temporary file may stay behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
    }
}

TEST_F(Disk, TheProgramDirectoryIsThatOfTheProgramFile) {
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    // Callers can append a file name directly because of the closing slash; the leading one makes
    // the path absolute.
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');
}

}  // namespace
}  // namespace pc
