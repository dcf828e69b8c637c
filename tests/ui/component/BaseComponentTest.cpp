/*
 * A click without a slot answers false, and setTouchEnabled(false) makes both kinds of click
 * answer false with their slots left unrun, which is why each counter stops at 1.
 */
#include "ui/component/BaseComponent.h"

#include <gtest/gtest.h>

TEST(BaseComponentTest, SlotsRunOnlyWhileTouchesAreEnabled) {
    BaseComponent c(eng::Node::create());
    EXPECT_FALSE(c.click());
    int clicks = 0, doubles = 0;
    c.setClickEvent([&](BaseComponent* self) {
        EXPECT_EQ(self, &c);
        ++clicks;
    });
    c.setDoubleClickEvent([&](BaseComponent*) { ++doubles; });
    EXPECT_TRUE(c.click());
    EXPECT_TRUE(c.doubleClick());
    c.setTouchEnabled(false);
    EXPECT_FALSE(c.click());
    EXPECT_FALSE(c.doubleClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}
