/*
 * Fixes the exact results of the Utils helpers for text, time, hexadecimal, bits and JSON tables.
 * Several are conventions that a caller could easily guess wrong, such as time parts without
 * padding, digits cut to a fixed width and positions counted from 1. Where absent input is tested
 * on the text helpers, std::nullopt yields a text of zeros instead of an error.
 */
#include "utils/Utils.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(UtilsTest, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text, sep;
        Pieces want;
    };
    // With a separator that is not empty, n cuts give n + 1 pieces, so empty fields keep their
    // place. a--b----c has three cuts, the last two back to back, hence the empty piece before c.
    const Case cases[] = {
        {"1,2,,3", ",", {"1", "2", "", "3"}},
        {"", ",", {""}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"1,1,123_abc", ",", {"1", "1", "123_abc"}},
        {"a--b----c", "--", {"a", "b", "", "c"}},
        // An empty separator cuts nothing.
        {"a,b", "", {"a,b"}},
        {"", "", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::Split(c.text, c.sep), c.want) << "'" << c.text << "' at '" << c.sep << "'";
}

TEST(UtilsTest, FormatTimeSteps) {
    struct Case {
        std::int64_t s;
        const char* one;
        const char* two;
    };
    // Units too large for the value are left out, but smaller ones stay even at zero, as in 60.
    // The last row is 86400 + 3600 + 60 + 1 = 90061.
    const Case cases[] = {
        {0, "0秒", "0"},
        {59, "59秒", "59"},
        {60, "1分0秒", "1:0"},
        {3661, "1小时1分1秒", "1:1:1"},
        {90061, "1天1小时1分1秒", "1天1:1:1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::formatTime(c.s), c.one) << c.s;
        EXPECT_EQ(Utils::formatTime2(c.s), c.two) << c.s;
    }
}

TEST(UtilsTest, HexDigitsArePaddedAndCut) {
    EXPECT_EQ(Utils::hex_to_dec(10), "0a");
    // Too long a number keeps its low digits: 0x1ff becomes ff.
    EXPECT_EQ(Utils::hex_to_dec(0x1ff), "ff");
    EXPECT_EQ(Utils::hex_to_dec(std::nullopt), "00");
    EXPECT_EQ(Utils::c3_dec_to_hex(0xabc), "000abc");
    EXPECT_EQ(Utils::c3_dec_to_hex(0x1234567), "234567");
    // Absent input gives two zeros here too, not the six digits a number gets.
    EXPECT_EQ(Utils::c3_dec_to_hex(std::nullopt), "00");
}

TEST(UtilsTest, BytesBitsAndNumbers) {
    // Positions start at 1 from the least significant end. 5 is binary 101, so bit 1 is 1 and bit
    // 2 is 0.
    EXPECT_EQ(Utils::get_byte_by_position(0x1234, 1), 0x34);
    EXPECT_EQ(Utils::get_byte_by_position(0x1234, 2), 0x12);
    EXPECT_EQ(Utils::get_bit_by_position(5, 1), 1);
    EXPECT_EQ(Utils::get_bit_by_position(5, 2), 0);
    EXPECT_EQ(Utils::getIntPart(-2.7), -2);
    EXPECT_EQ(Utils::math_round(2.5), 3);
    // Read as an eight-bit two's complement value, 255 - 256 = -1.
    EXPECT_EQ(Utils::complement_to_num(255), -1);
    EXPECT_EQ(Utils::low_word(77), 77);
}

TEST(UtilsTest, TimeOfDayTexts) {
    EXPECT_EQ(Utils::second_to_24time_str(3661), "1:1:1");
    EXPECT_EQ(Utils::second_to_24time_str(-1), "0:0:0");
    EXPECT_EQ(Utils::second_to_24time_str(std::nullopt), "0:0:0");
    // 3725 seconds are 1:02:05; this form drops the hour and pads the rest.
    EXPECT_EQ(Utils::second_to_24time_str_with0(3725), "02:05");
    EXPECT_EQ(Utils::second_to_24time_str_with0(std::nullopt), "00:00");
    EXPECT_EQ(Utils::get_custom_format_time("%Y", 86400 * 366).size(), 4u);
}

TEST(UtilsTest, ChineseCharactersAreThreeBytesEach) {
    // Both ends count: characters 2 to 3 are the six bytes from offset 3 to 8.
    EXPECT_EQ(Utils::get_chinese_char("再次点击", 2, 3), "次点");
    EXPECT_EQ(Utils::get_chinese_char("再次", 3, 4), "");
}

TEST(UtilsTest, TablesCopyDeepAndCountEveryEntry) {
    nlohmann::json t = {{"a", 1}, {"b", {{"c", 2}}}};
    nlohmann::json copy = Utils::table_clone(t);
    copy["b"]["c"] = 3;
    EXPECT_EQ(t["b"]["c"], 2);
    EXPECT_FALSE(Utils::table_deepcopy(5));
    // The nested c is not counted, just the top-level a and b.
    EXPECT_EQ(Utils::get_table_real_count(t), 2u);
    EXPECT_EQ(Utils::get_table_real_count(nlohmann::json::array({1, 2, 3})), 3u);

    eng::ConsoleCapture console;
    Utils::print_table_key_value(t);
    EXPECT_TRUE(console.contains("a = 1"));
    EXPECT_TRUE(console.contains("    c = 2"));
}
