/*
 * Checks bind, which stores leading arguments and puts those given at the call after them. An
 * absent value, std::nullopt or an empty std::optional, ends the list it stands in: it and
 * whatever follows it there are dropped, while the other list is still used. When an empty
 * optional leaves a count the function cannot take, the call throws std::invalid_argument without
 * running the function.
 */
#include "utils/bind.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

TEST(bindTest, BoundArgumentsComeFirstAndTheResultComesBack) {
    std::vector<int> seen;
    auto f = [&](int a, int b, int c) {
        seen = {a, b, c};
        // Each argument gets its own decimal digit, so the result shows the order as well: 1, 2, 3
        // make 123.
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
    // join took its copy when it was made, so this change does not reach it.
    word = "changed";
    EXPECT_EQ(join(std::string("bie")), "zombie");

    struct Counter {
        int n = 0;
        int add(int by) { return n += by; }
    } counter;
    // The object is the method's first bound argument. Binding its address means the calls work on
    // counter itself, and n goes from 0 to 2 to 5.
    auto add = bind(&Counter::add, &counter);
    add(2);
    EXPECT_EQ(add(3), 5);
    EXPECT_EQ(counter.n, 5);
}

TEST(bindTest, AnAbsentValueEndsItsArgumentList) {
    std::vector<int> seen;
    // Taking any number of arguments, this function never refuses a call, so seen and the count
    // show just what got through.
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
    // In the first case the bound list 1, absent, 3 is cut to 1 and the call's 4 follows, giving
    // 1, 4. With an absent value leading the call's list, nothing from that list is added.
    for (const Case& c : cases) {
        seen.clear();
        const int count = c.call();
        EXPECT_EQ(seen, c.want) << c.what;
        EXPECT_EQ(count, int(c.want.size())) << c.what;
    }
}

TEST(bindTest, AnOptionalThatIsEmptyWhenCalledEndsItsListToo) {
    std::vector<int> seen;
    auto pair = [&](int a, int b) {
        seen = {a, b};
        return a * 10 + b;
    };
    // The absent value is only known at run time.
    std::optional<int> absent;
    // Three bound values and one given would be too many for pair. It works because the empty
    // optional cuts the bound list to 1 at run time, and pair(1, 4) gives 14.
    auto g = bind(pair, 1, absent, 3);
    EXPECT_EQ(g(4), 14);
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));

    // Held values pass on as themselves, wherever the optional stands.
    auto any = [&](auto... a) {
        seen = {a...};
        return int(sizeof...(a));
    };
    std::optional<int> two = 2;
    struct Case {
        const char* what;
        std::function<int()> call;
        std::vector<int> want;
    } cases[] = {
        {"bound optional holding 2", [&] { return bind(any, 1, two, 3)(4); }, {1, 2, 3, 4}},
        {"bound optional empty", [&] { return bind(any, 1, absent, 3)(4); }, {1, 4}},
        {"given optional holding 2", [&] { return bind(any, 1)(two, 5); }, {1, 2, 5}},
        {"given optional empty", [&] { return bind(any, 1)(absent, 5); }, {1}},
        {"empty in both lists", [&] { return bind(any, absent, 7)(absent, 8); }, {}},
    };
    for (const Case& c : cases) {
        // Filled with -1 because the last case expects an empty list, which a plain clear would
        // match even if the function had never stored anything.
        seen.assign(1, -1);
        const int count = c.call();
        EXPECT_EQ(seen, c.want) << c.what;
        EXPECT_EQ(count, int(c.want.size())) << c.what;
    }

    // A function that takes an optional gets the value it holds.
    auto describe = [](int a, std::optional<int> b, int c) { return a + (b ? *b : 100) + c; };
    // 1 + 2 + 3 = 6; an empty b inside describe would have given 104.
    EXPECT_EQ(bind(describe, 1, two)(3), 6);
}

TEST(bindTest, ACountTheFunctionDoesNotTakeIsRefusedWhenCalled) {
    auto pair = [](int a, int b) { return a * 10 + b; };
    std::optional<int> maybe = 2;
    auto g = bind(pair, 1);
    EXPECT_EQ(g(maybe), 12);
    // maybe is passed at the call and not bound, so the same g works while it holds 2 and throws
    // once it is emptied.
    maybe.reset();
    // pair(1) cannot be made.
    EXPECT_THROW(g(maybe), std::invalid_argument);
    int calls = 0;
    auto add = bind([&calls](int by) { calls += by; }, maybe);
    // maybe was already empty when bound, leaving no argument for by. calls staying 0 shows that
    // the function was not entered.
    EXPECT_THROW(add(), std::invalid_argument);
    EXPECT_EQ(calls, 0);
    // A function returning nothing works too, called through a const object.
    const auto tick = bind([&calls](int by) { calls += by; }, 2);
    tick();
    tick(std::nullopt);
    tick(maybe);
    // Three calls add the bound 2 each; the absent arguments add nothing.
    EXPECT_EQ(calls, 6);
}
