// Which rows of the screen a terminal with fewer rows shows.
#include "hosts/terminal/row_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace hosts::terminal {
namespace {

struct FitCase {
    const char* name;
    std::string rows;  // one letter a screen row: '.' blank, anything else holds something
    int terminalRows;
    std::string shown;  // the letters of the rows shown, or "-" when the screen does not fit
};

const FitCase FitCases[] = {
    {"as_tall_as_the_screen", "ab.cS", 5, "ab.cS"},
    {"taller_than_the_screen", "ab.cS", 9, "ab.cS"},
    {"the_lowest_blank_row_above_the_status_line_goes", "a.b.S", 4, "a.bS"},
    {"blank_rows_go_from_the_bottom_up", "a.b..S", 3, "abS"},
    {"a_blank_status_line_goes_after_the_other_blank_rows", "a.b.", 2, "ab"},
    {"the_status_line_gives_way_when_every_other_row_holds_something", "abcdS", 4, "abcd"},
    {"but_not_beside_a_blank_row", "ab.cdS", 4, "-"},
    {"nor_with_two_rows_to_spare", "abcdS", 3, "-"},
    {"too_many_rows_hold_something", "abc.dS", 4, "-"},
    {"no_rows_at_all", "abS", 0, "-"},
};

class FitRowsTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitRowsTest, ShowsTheseRows) {
    const FitCase& c = GetParam();
    std::vector<bool> blank;
    for (char row : c.rows) blank.push_back(row == '.');
    const auto rows = FitRows(blank, c.terminalRows);
    std::string shown = "-";
    if (rows) {
        shown.clear();
        for (int row : *rows) shown += c.rows[size_t(row)];
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitRowsTest, testing::ValuesIn(FitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosts::terminal
