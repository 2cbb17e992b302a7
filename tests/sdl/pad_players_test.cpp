// Which player each pad takes: in the order chosen, the first free one; a player freed goes to
// the pad that waited longest.
#include "hosts/sdl/pad_players.h"

#include <gtest/gtest.h>

namespace hosts::sdl {
namespace {

TEST(ParsePadOrder, PlayersOneToThreeEachOnce) {
    struct Case {
        const char* text;
        std::optional<PadOrder> order;
    };
    const Case cases[] = {
        {"1,2,3", PadOrder{0, 1, 2}}, {"2,1,3", PadOrder{1, 0, 2}}, {"3", PadOrder{2}},
        {"3,1", PadOrder{2, 0}},      {"", std::nullopt},           {"1,1", std::nullopt},
        {"0,1", std::nullopt},        {"4", std::nullopt},          {"1,2,", std::nullopt},
        {",1", std::nullopt},         {"12", std::nullopt},         {"1 2", std::nullopt},
        {"one", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePadOrder(c.text), c.order) << c.text;
}

TEST(PadPlayers, EachPadTakesTheFirstFreePlayerInOrder) {
    PadPlayers players(PadOrder{1, 0, 2});
    EXPECT_EQ(players.Join(10), 1);
    EXPECT_EQ(players.Join(11), 0);
    EXPECT_EQ(players.Leave(10), std::nullopt);  // nobody waits
    EXPECT_EQ(players.PlayerOf(10), std::nullopt);
    EXPECT_EQ(players.Join(12), 1);  // the lowest free in the order
    EXPECT_EQ(players.Join(13), 2);
    EXPECT_EQ(players.Join(14), std::nullopt);  // a fourth pad waits
    EXPECT_EQ(players.Join(15), std::nullopt);
    EXPECT_EQ(players.Leave(11), 14);  // the one that waited longest takes player 1
    EXPECT_EQ(players.PlayerOf(14), 0);
    EXPECT_EQ(players.PlayerOf(15), std::nullopt);
    EXPECT_EQ(players.Leave(15), std::nullopt);
    EXPECT_EQ(players.Leave(99), std::nullopt);  // never came
    EXPECT_EQ(players.Join(13), 2);              // named again: still one pad, its player kept
    EXPECT_EQ(players.PlayerOf(12), 1);
}

TEST(PadPlayers, PlayersLeftOutOfTheOrderHaveNoPad) {
    PadPlayers players(PadOrder{2});
    EXPECT_EQ(players.Join(1), 2);
    EXPECT_EQ(players.Join(2), std::nullopt);
}

}  // namespace
}  // namespace hosts::sdl
