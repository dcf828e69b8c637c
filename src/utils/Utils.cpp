/*
 * Stateless helpers that cut text, pick bits and bytes, format durations and dates, and walk JSON
 * tables. The duration formatters share split, which breaks seconds into days, hours, minutes and
 * seconds, and format, which prints into a fixed buffer; the two hex functions share lastDigits
 * and differ only in width. Out-of-range positions and absent numbers give a fixed fallback
 * instead of an error.
 */
#include "utils/Utils.h"

#include "engine/Console.h"

#include <cmath>
#include <cstdio>

std::vector<std::string> Utils::Split(const std::string& text, const std::string& sep) {
    // An empty sep would be found at from every time without moving it on, and the loop below
    // would never end.
    if (sep.empty()) return {text};
    std::vector<std::string> pieces;
    size_t from = 0;
    // For "a,,b" and ",": the match at 1 gives "a", the match at 2 gives an empty piece, and the
    // tail from 3 gives "b" after the loop.
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

int Utils::get_byte_by_position(std::int64_t v, int p) {
    if (p < 1 || p > 8) return 0;
    // The range check keeps the shift below 64 bits, past which it is undefined. Byte 2 of 0x1234
    // is shifted by 8 and gives 0x12.
    return int((static_cast<std::uint64_t>(v) >> (8 * (p - 1))) & 0xff);
}

int Utils::get_bit_by_position(std::int64_t v, int p) {
    if (p < 1 || p > 64) return 0;
    return int((static_cast<std::uint64_t>(v) >> (p - 1)) & 1);
}

double Utils::getIntPart(double v) { return std::trunc(v); }

std::string Utils::get_chinese_char(const std::string& text, int first, int last) {
    if (first < 1) first = 1;
    if (last < first) return "";
    // Positions become byte offsets: characters 2 to 3 start at byte 3 and take 6 bytes. substr
    // shortens a length that runs past the end but throws on a start beyond it, hence the check
    // that follows.
    const size_t from = size_t(first - 1) * 3;
    if (from >= text.size()) return "";
    return text.substr(from, size_t(last - first + 1) * 3);
}

namespace {

struct Parts {
    long long days, hours, minutes, seconds;
};

Parts split(std::int64_t s) {
    // Each remainder drops the larger units before dividing: 90061 gives 1 day, 1 hour, 1 minute
    // and 1 second.
    return {s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60};
}

std::string format(const char* fmt, auto... args) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string lastDigits(std::optional<std::int64_t> v, size_t digits) {
    if (!v) return "00";
    // The width is only a minimum, so the text has at least digits characters and the subtraction
    // below cannot wrap. With two digits, 5 gives "05", 300 (hex 12c) gives "2c", and -1 gives
    // "ff" through the unsigned cast.
    std::string hex = format("%0*llx", int(digits), static_cast<unsigned long long>(*v));
    return hex.substr(hex.size() - digits);
}

} // namespace

std::string Utils::formatTime(std::int64_t s) {
    const Parts p = split(s);
    if (s < 60) return format("%lld秒", p.seconds);
    if (s < 3600) return format("%lld分%lld秒", p.minutes, p.seconds);
    if (s < 86400) return format("%lld小时%lld分%lld秒", p.hours, p.minutes, p.seconds);
    return format("%lld天%lld小时%lld分%lld秒", p.days, p.hours, p.minutes, p.seconds);
}

std::string Utils::formatTime2(std::int64_t s) {
    const Parts p = split(s);
    if (s < 60) return format("%lld", p.seconds);
    if (s < 3600) return format("%lld:%lld", p.minutes, p.seconds);
    if (s < 86400) return format("%lld:%lld:%lld", p.hours, p.minutes, p.seconds);
    return format("%lld天%lld:%lld:%lld", p.days, p.hours, p.minutes, p.seconds);
}

std::string Utils::hex_to_dec(std::optional<std::int64_t> v) { return lastDigits(v, 2); }

std::string Utils::c3_dec_to_hex(std::optional<std::int64_t> v) { return lastDigits(v, 6); }

// JSON values are values: a copy already copies every nested table.
nlohmann::json Utils::table_clone(const nlohmann::json& t) { return t; }

std::optional<nlohmann::json> Utils::table_deepcopy(const nlohmann::json& t) {
    if (!t.is_object() && !t.is_array()) return std::nullopt;
    return t;
}

void Utils::print_table_key_value(const nlohmann::json& t, int depth) {
    // A negative depth counts as 0; converted to size_t it would ask for an enormous string.
    const std::string indent(size_t(std::max(depth, 0)) * 4, ' ');
    if (!t.is_object() && !t.is_array()) {
        eng::Console::print(indent + t.dump());
        return;
    }
    for (auto it = t.begin(); it != t.end(); ++it) {
        // Array entries have no key of their own, so they are numbered from 1.
        const std::string key = t.is_object() ? it.key() : std::to_string(std::distance(t.begin(), it) + 1);
        if (it->is_object() || it->is_array()) {
            eng::Console::print(indent + key + " = {");
            print_table_key_value(*it, depth + 1);
            eng::Console::print(indent + "}");
        } else {
            eng::Console::print(indent + key + " = " + it->dump());
        }
    }
}

std::size_t Utils::get_table_real_count(const nlohmann::json& t) {
    return t.is_object() || t.is_array() ? t.size() : 0;
}

// Negative halves go up as well: -2.5 gives -2, where std::round would give -3.
double Utils::math_round(double v) { return std::floor(v + 0.5); }

std::string Utils::second_to_24time_str(std::optional<std::int64_t> s) {
    if (!s || *s < 0) return "0:0:0";
    const Parts p = split(*s);
    // Whole days are dropped: 90061 gives "1:1:1".
    return format("%lld:%lld:%lld", p.hours, p.minutes, p.seconds);
}

std::string Utils::second_to_24time_str_with0(std::optional<std::int64_t> s) {
    if (!s || *s < 0) return "00:00";
    const Parts p = split(*s);
    // Hours and days are dropped: 3725 gives "02:05".
    return format("%02lld:%02lld", p.minutes, p.seconds);
}

std::string Utils::get_custom_format_time(const std::string& fmt, std::int64_t t) {
    if (t > 2147483648LL) t -= 2147483648LL;
    const std::time_t when = std::time_t(t + MINI_DATE_TIME_BASE);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char buf[256];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // string is built from n and comes out empty.
    const size_t n = std::strftime(buf, sizeof buf, fmt.c_str(), &local);
    return std::string(buf, n);
}
