/*
 * Checks that handler binds an object in front of a method or other callable, so that the result
 * takes just the remaining arguments.
 */
#include "core/handler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Button {
    std::string name;
    std::string press(int a, const std::string& b) { return name + ":" + std::to_string(a) + b; }
};

TEST(handlerTest, CallsTheMethodWithTheObjectFirst) {
    Button ok{"ok"};
    auto cb = handler(&ok, &Button::press);
    EXPECT_EQ(cb(3, "x"), "ok:3x");
    // The object is bound by pointer: later changes are seen.
    ok.name = "yes";
    EXPECT_EQ(cb(4, "y"), "yes:4y");
}

TEST(handlerTest, AnyCallableGetsTheObjectThenTheArguments) {
    int seen[3] = {};
    auto m = [&](int o, int a, int b) {
        seen[0] = o;
        seen[1] = a;
        seen[2] = b;
        return o + a + b;
    };
    EXPECT_EQ(handler(1, m)(2, 3), 6);
    // The sum is 6 in any order, so the recorded slots are what prove the order.
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 3);
}

} // namespace
