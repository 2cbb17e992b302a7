#include <gtest/gtest.h>

#include <fstream>

#include "hosts/headless/headless_host.h"

namespace hosts::headless {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(MakeHeadlessHost, ReadsAndParsesTheScriptFile) {
    const std::string path = WriteFile("load_good.script", "adapter ega\nwait 1\nscreen\n");
    std::string error;
    const auto host = MakeHeadlessHost(path, error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_EQ(host->Configuration().adapter, pc::Adapter::Ega);
}

TEST(MakeHeadlessHost, FailsWithOneLineThatNamesTheFileAndTheLine) {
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
        std::string error;
        EXPECT_EQ(MakeHeadlessHost(c.path, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace hosts::headless
