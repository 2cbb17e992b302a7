/*
 * Runs LoadScript on real files, written to the test temp directory: a good script fills in the
 * machine and the path as its name, and a failure gives one line of text that names the path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hosts/headless/script.h"

namespace hosts::headless {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(LoadScript, ReadsAndParsesTheScriptFile) {
    const std::string path = WriteFile("load_good.script", "adapter ega\nwait 1\nscreen\n");
    LoadedScript loaded;
    std::string error;
    ASSERT_TRUE(LoadScript(path, loaded, error)) << error;
    EXPECT_EQ(loaded.script.machine.adapter, pc::Adapter::Ega);
    EXPECT_EQ(loaded.name, path);
}

TEST(LoadScript, FailsWithOneLineThatNamesTheFileAndTheLine) {
    struct Case {
        std::string path;
        std::string error;
    };
    const std::string bad = WriteFile("load_bad.script", "wait 1\n\nscreen\njump\n");
    const Case cases[] = {
        {"/no/such/file.script",
         "cannot open the script /no/such/file.script: No such file or directory"},
        {bad, bad + ":4: unknown command \"jump\""},
        {"/", "cannot read the script /: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LoadedScript loaded;
        std::string error;
        EXPECT_FALSE(LoadScript(c.path, loaded, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace hosts::headless
