#include "config/TipList.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

class TipListTest : public content_test::LoadedTables {};

TEST_F(TipListTest, ElevenOneSentenceTipsEachWithABracketedTerm) {
    ASSERT_EQ(info.size(), 11);
    for (int pos = 1; pos <= info.size(); ++pos) {
        const std::string& tip = info[pos];
        SCOPED_TRACE(tip);
        EXPECT_GE(content_test::chars(tip), 17);
        EXPECT_LE(content_test::chars(tip), 44);
        const auto open = tip.find("【");
        ASSERT_NE(open, std::string::npos);
        EXPECT_NE(tip.find("】", open), std::string::npos);
        EXPECT_EQ(tip.find('\n'), std::string::npos);
    }
}

TEST_F(TipListTest, PositionOutsideTheListIsAClearError) {
    eng::ConsoleCapture out;
    for (int pos : {0, 12}) {
        EXPECT_THROW(info[pos], ContentError);
        EXPECT_TRUE(out.contains("info has no position " + std::to_string(pos) + " (it holds 11)"));
    }
}

} // namespace
