#pragma once
// Text, number and table helpers. Tables are JSON values (objects or arrays).
//
// - Split cuts text at every occurrence of sep, left to right, and keeps
//   empty pieces: "1,2,,3" gives 1, 2, "", 3; "a," gives a, ""; "" gives one
//   empty piece. An empty sep gives the whole text as one piece.
// - Times are whole seconds; "absent" arguments are std::nullopt.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// A base added to times written by get_custom_format_time.
inline constexpr std::int64_t MINI_DATE_TIME_BASE = 0;

class Utils {
public:
    static std::vector<std::string> Split(const std::string& text, const std::string& sep);

    // Kept for old callers: they hand the value back unchanged.
    static std::int64_t low_word(std::int64_t v) { return v; }
    static std::int64_t high_word(std::int64_t v) { return v; }
    static std::int64_t low_byte(std::int64_t v) { return v; }
    static std::int64_t high_byte(std::int64_t v) { return v; }
    // Byte or bit p of v, counting from 1 at the lowest.
    static int get_byte_by_position(std::int64_t v, int p);
    static int get_bit_by_position(std::int64_t v, int p);
    // The fraction cut off towards zero.
    static double getIntPart(double v);
    // Characters first..last (from 1) of a text of three-byte characters.
    static std::string get_chinese_char(const std::string& text, int first, int last);

    // "%d秒", "%d分%d秒", "%d小时%d分%d秒", "%d天%d小时%d分%d秒".
    static std::string formatTime(std::int64_t seconds);
    // "%d", "%d:%d", "%d:%d:%d", "%d天%d:%d:%d", no zero padding.
    static std::string formatTime2(std::int64_t seconds);
    // Two (six) lowercase hex digits, zero-padded, only the last ones when
    // longer; "00" for no number.
    static std::string hex_to_dec(std::optional<std::int64_t> v);
    static std::string c3_dec_to_hex(std::optional<std::int64_t> v);

    // Copies in which nested tables are copied too; table_deepcopy gives
    // nullopt for a value that is no table.
    static nlohmann::json table_clone(const nlohmann::json& t);
    static std::optional<nlohmann::json> table_deepcopy(const nlohmann::json& t);
    // Keys and values on the console, nested tables indented.
    static void print_table_key_value(const nlohmann::json& t, int depth = 0);
    // Entries of the table whatever their keys; 0 for no table.
    static std::size_t get_table_real_count(const nlohmann::json& t);

    // Halves upwards.
    static double math_round(double v);
    // "h:m:s" of the time of day, no padding; "0:0:0" when absent or negative.
    static std::string second_to_24time_str(std::optional<std::int64_t> seconds);
    // "mm:ss" within the hour; "00:00" when absent or negative.
    static std::string second_to_24time_str_with0(std::optional<std::int64_t> seconds);
    // Local time of t (less 2^31 when larger) plus MINI_DATE_TIME_BASE, strftime-style.
    static std::string get_custom_format_time(const std::string& format, std::int64_t t);
    // An unsigned byte read as a negative signed one: b - 256.
    static int complement_to_num(int b) { return b - 256; }
};
