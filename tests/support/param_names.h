// Names for the cases of a parameterised test that say what each case is: its value as the test
// prints it (its PrintTo, or the number), in the letters, digits and underscores a test name may
// hold. INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::Values(...), testsupport::PrintedName).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

// "mode 1, 2 players" -> "mode_1_2_players"
inline std::string AsTestName(const std::string& text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

inline constexpr auto PrintedName = [](const auto& info) {
    return AsTestName(::testing::PrintToString(info.param));
};

}  // namespace testsupport
