#include "utils/bind.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

TEST(bindTest, AnAbsentValueEndsItsArgumentList) {
    std::vector<int> seen;
    auto f = [&](auto... a) {
        seen = {a...};
        return int(sizeof...(a));
    };
    struct Case {
        const char* what;
        std::function<int()> call;
        std::vector<int> want;
    } cases[] = {
        {"bound 1, absent, 3; called with 4", [&] { return bind(f, 1, std::nullopt, 3)(4); }, {1, 4}},
        {"absent first in the bound list", [&] { return bind(f, std::nullopt, 2)(5, 6); }, {5, 6}},
        {"absent in the call", [&] { return bind(f, 1, 2)(3, std::nullopt, 4); }, {1, 2, 3}},
        {"absent in both lists", [&] { return bind(f, 1, std::nullopt, 9)(std::nullopt, 8); }, {1}},
        {"absent last of the call", [&] { return bind(f, 7)(std::nullopt); }, {7}},
    };
    for (const Case& c : cases) {
        seen.clear();
        const int count = c.call();
        EXPECT_EQ(seen, c.want) << c.what;
        EXPECT_EQ(count, int(c.want.size())) << c.what;
    }
}

TEST(bindTest, AnEmptyOptionalIsAValueAndPassesOn) {
    // Only the absent value itself cuts a list; an optional that is empty at
    // run time is an argument like any other.
    auto describe = [](int a, std::optional<int> b, int c) { return a + (b ? *b : 100) + c; };
    const std::optional<int> none;
    EXPECT_EQ(bind(describe, 1, none)(2), 103);
    EXPECT_EQ(bind(describe, 1)(std::optional<int>(5), 2), 8);
    // A function returning nothing works too, called through a const object.
    int calls = 0;
    const auto tick = bind([&calls](int by) { calls += by; }, 2);
    tick();
    tick(std::nullopt);
    EXPECT_EQ(calls, 4);
}
