/*
 * Checks the List helpers as a double-ended queue: values enter and leave at either end, and
 * reading or popping an empty queue gives an empty result instead of failing.
 */
#include "utils/List.h"

#include <gtest/gtest.h>

#include <string>

TEST(ListTest, BothEndsInAndOut) {
    List::Queue<std::string> q;
    EXPECT_TRUE(List::isEmpty(q));
    List::pushFront(q, "a");
    List::pushBack(q, "b");
    List::pushFront(q, "z");
    // From front to back the queue now holds z, a, b.
    EXPECT_EQ(List::front(q), "z");
    EXPECT_EQ(List::back(q), "b");
    EXPECT_EQ(List::popBack(q), "b");
    EXPECT_EQ(List::popBack(q), "a");
    EXPECT_EQ(List::popFront(q), "z");
    EXPECT_TRUE(List::isEmpty(q));
}

TEST(ListTest, EmptyQueueGivesNothingAndStaysEmpty) {
    List::Queue<int> q;
    EXPECT_FALSE(List::popFront(q));
    EXPECT_FALSE(List::popBack(q));
    EXPECT_FALSE(List::front(q));
    EXPECT_FALSE(List::back(q));
    EXPECT_TRUE(List::isEmpty(q));
    List::pushBack(q, 4);
    EXPECT_EQ(List::popFront(q), 4);
    EXPECT_FALSE(List::popFront(q));
}
