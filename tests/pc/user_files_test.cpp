// The user's data folder from the environment, whether a file may be written, and the folders
// made for the user alone. Rights are tried as an unprivileged user: as root, a child process
// drops to nobody.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "pc/environment.h"
#include "pc/file_access.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back after it.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the variable is changed, because setenv and
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, so a test can tell "unset" from "set to an empty
        // string".
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        // An empty optional means the variable did not exist before, so it is removed again rather
        // than left behind as an empty string.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // The pointer is kept, not the text, so the name must outlive this object; the string literals
    // used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataDirectory, FromXdgDataHomeOrHome) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/data", "/home/kim", "/data/"},
        {"/data/", "/home/kim", "/data/"},
        {"data", "/home/kim", "/home/kim/.local/share/"},  // a relative path is ignored
        {"", "/home/kim/", "/home/kim/.local/share/"},
        {nullptr, "/home/kim", "/home/kim/.local/share/"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        // Both objects end with the loop body, so each case starts from the environment the test
        // was given, whatever the case before it set or removed.
        ScopedVariable data("XDG_DATA_HOME", c.xdgDataHome), home("HOME", c.home);
        EXPECT_EQ(UserDataDirectory(), c.expected);
    }
}

TEST(EnvironmentVariable, EmptyCountsAsUnset) {
    ScopedVariable set("BLOXEN_TEST_VARIABLE", "value");
    EXPECT_EQ(EnvironmentVariable("BLOXEN_TEST_VARIABLE"), "value");
    // This object remembers "value" as the old contents. Destruction runs in reverse order, so
    // "value" comes back first and then what stood before the test.
    ScopedVariable empty("BLOXEN_TEST_VARIABLE", "");
    EXPECT_EQ(EnvironmentVariable("BLOXEN_TEST_VARIABLE"), std::nullopt);
}

class UserFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/bloxen-user-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        // mkdtemp makes the folder with mode 0700. Without this step nobody could not pass through
        // it, and every question asked as nobody would be answered by this folder instead of the
        // one under test.
        fs::permissions(directory, fs::perms(0755));
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string Folder(const std::string& name, fs::perms mode) const {
        const fs::path folder = directory / name;
        fs::create_directory(folder);
        // The mode is set in a second step because the umask cuts the mode a folder is created
        // with; 0777 would usually end up as 0755.
        fs::permissions(folder, mode);
        return folder.string() + "/";
    }
    static void MakeFile(const std::string& path, fs::perms mode) {
        // The temporary stream closes at the end of the statement, so the contents are written
        // before the mode changes.
        std::ofstream(path) << "table";
        fs::permissions(path, mode);
    }

    // What `question` answers as a user without privileges.
    static bool AsNobody(const std::function<bool()>& question) {
        // Without root there are no privileges to drop, so the question is answered in this
        // process.
        if (geteuid() != 0) return question();
        // Giving up root cannot be undone, so a child does it and the test process keeps its
        // rights for the cleanup.
        const pid_t child = fork();
        if (child == 0) {
            // The order matters: once the user id is dropped, the process may no longer change its
            // groups. The real, effective and saved ids are all replaced, so none of them still
            // leads back to root.
            const bool dropped = setgroups(0, nullptr) == 0 &&
                                 setresgid(65534, 65534, 65534) == 0 &&
                                 setresuid(65534, 65534, 65534) == 0;
            // The answer travels as the exit code: 0 for yes, 1 for no, 2 when the rights could
            // not be dropped. _exit leaves without running the exit handlers or flushing the
            // buffers copied from the parent.
            _exit(!dropped ? 2 : question() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child that crashed or stayed root fails the test here; otherwise it would look like an
        // honest "no".
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become nobody";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path directory;
};

TEST_F(UserFiles, MayWriteAFileThatCanBeOpenedForWritingOrMadeInItsFolder) {
    const std::string open = Folder("open", fs::perms(0777)),
                      shut = Folder("shut", fs::perms(0555));
    MakeFile(open + "mine", fs::perms(0666));
    MakeFile(shut + "shared", fs::perms(0666));  // a shared table in a folder nobody may write
    MakeFile(shut + "locked", fs::perms(0644));
    const struct {
        std::string path;
        bool writable;
    } cases[] = {
        {open + "mine", true},    {open + "missing", true},  {shut + "shared", true},
        {shut + "locked", false}, {shut + "missing", false}, {open + "no folder/missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AsNobody([&] { return MayWriteFile(c.path); }), c.writable);
    }
}

TEST_F(UserFiles, MakesEveryMissingFolderForTheUserAlone) {
    const std::string standing = Folder("standing", fs::perms(0755));
    const std::string path = standing + "share/bloxen/";
    ASSERT_EQ(MakeFolders(path), DiskStatus::Ok);
    for (const std::string& folder : {standing + "share", path}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        // The mask keeps the nine permission bits and leaves out set-id and sticky bits, which a
        // folder may inherit from its parent.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0700));
    }
    // Folders that stand keep their modes; making them again is no fault.
    EXPECT_EQ(fs::status(standing).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(MakeFolders(path), DiskStatus::Ok);
}

TEST_F(UserFiles, AFolderThatCannotBeMadeIsReported) {
    const std::string standing = Folder("standing", fs::perms(0755));
    MakeFile(standing + "share", fs::perms(0644));  // a file where a folder should be
    // The test asks just for a failure and leaves open which status describes a file in the way.
    EXPECT_NE(MakeFolders(standing + "share/bloxen/"), DiskStatus::Ok);
    const std::string shut = Folder("shut", fs::perms(0555));
    EXPECT_TRUE(
        AsNobody([&] { return MakeFolders(shut + "bloxen/") == DiskStatus::WriteProtected; }));
    // The child's memory is gone, but what it did to the disk would be visible here.
    EXPECT_FALSE(fs::exists(shut + "bloxen"));
}

}  // namespace
}  // namespace pc
