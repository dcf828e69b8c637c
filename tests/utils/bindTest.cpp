#include "utils/bind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(bindTest, BoundArgumentsComeFirstAndTheResultComesBack) {
    std::vector<int> seen;
    auto f = [&](int a, int b, int c) {
        seen = {a, b, c};
        return a * 100 + b * 10 + c;
    };
    auto g = bind(f, 1, 2);
    EXPECT_EQ(g(3), 123);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bind(f)(4, 5, 6), 456);
    EXPECT_EQ(bind(f, 7, 8, 9)(), 789);
}

TEST(bindTest, BoundValuesAreCopiesAndMethodsBindTheirObject) {
    std::string word = "zom";
    auto join = bind([](const std::string& a, const std::string& b) { return a + b; }, word);
    word = "changed";
    EXPECT_EQ(join(std::string("bie")), "zombie");

    struct Counter {
        int n = 0;
        int add(int by) { return n += by; }
    } counter;
    auto add = bind(&Counter::add, &counter);
    add(2);
    EXPECT_EQ(add(3), 5);
    EXPECT_EQ(counter.n, 5);
}
