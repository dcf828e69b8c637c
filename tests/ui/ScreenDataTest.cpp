/*
 * Pins down how a ScreenData value is built and read, either as a list whose places count from one
 * or as a single value. A read of a place that is not there gives a none value or the caller's
 * default. The tests also hold apart the two constructor forms, the independence of copies, and
 * listOf.
 */
#include "ui/ScreenData.h"

#include <gtest/gtest.h>

TEST(ScreenDataTest, PositionalListsReadFromOneWithDefaultsForAbsentPlaces) {
    int granted = 0;
    // The inner braces make place 2 a list of its own, so the callable is at(2).at(1) and 2.5 is
    // place 3 of that inner list.
    ScreenData gift{5, {[&] { ++granted; }, 1, 2.5}};
    EXPECT_EQ(gift.size(), 2u);
    EXPECT_EQ(gift.intAt(1), 5);
    EXPECT_TRUE(gift.at(2).at(1).call());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(gift.at(2).intAt(2), 1);
    EXPECT_DOUBLE_EQ(gift.at(2).doubleAt(3), 2.5);
    // Truncated across kinds.
    EXPECT_EQ(gift.at(2).intAt(3), 2);

    struct Case {
        const ScreenData& v;
        std::size_t i;
    };
    // In turn: below the first place, past the end of two, a place inside the plain int 5, and a
    // place inside the none value that at(9) gave.
    const Case absent[] = {{gift, 0}, {gift, 3}, {gift.at(1), 1}, {gift.at(9), 1}};
    for (const auto& c : absent) {
        EXPECT_TRUE(c.v.at(c.i).isNone());
        EXPECT_EQ(c.v.intAt(c.i, -1), -1);
        EXPECT_EQ(c.v.textAt(c.i, "none"), "none");
        EXPECT_FALSE(c.v.at(c.i).call());
    }
}

TEST(ScreenDataTest, BracesMakeAListAndParenthesesAValue) {
    ScreenData list{1};
    ScreenData one(1);
    EXPECT_TRUE(list.isList());
    EXPECT_EQ(list.intAt(1), 1);
    EXPECT_TRUE(one.isInt());
    EXPECT_EQ(one.intAt(1, 9), 9);
    EXPECT_EQ(ScreenData("gift").asText(), "gift");
    // An int is not turned into text, so the default comes back and not "3".
    EXPECT_EQ(ScreenData(3).asText("x"), "x");

    // Copies do not see later pushes.
    ScreenData a;
    a.push(1);
    ScreenData b = a;
    a.push(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 1u);
}

// Each value given is one element, also a single value that is a list
// itself: the case braces do not say alike under every compiler.
TEST(ScreenDataTest, ListOfTakesEachValueAsOneElement) {
    const ScreenData point{50, 60};
    const ScreenData nested = ScreenData::listOf(point);
    ASSERT_TRUE(nested.isList());
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested.at(1).size(), 2u);
    EXPECT_EQ(nested.at(1).intAt(2), 60);

    const ScreenData mixed = ScreenData::listOf(ScreenData{1, 2}, 3, "x");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed.at(1).intAt(2), 2);
    EXPECT_EQ(mixed.intAt(2), 3);
    EXPECT_EQ(mixed.textAt(3), "x");

    EXPECT_TRUE(ScreenData::listOf().isList());
    EXPECT_EQ(ScreenData::listOf().size(), 0u);
}
