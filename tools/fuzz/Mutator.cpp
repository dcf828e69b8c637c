/*
 * Damages a text by a chain of random draws that is fixed by the seed and case number. A call
 * picks one to three rounds, and the output of one round is the input of the next, while a shared
 * description string gathers what was done. The draws all come from one 64-bit counter, so their
 * number and order are part of what a case is: an added draw, a reordered one or a longer table of
 * odd values changes the damage that existing case numbers stand for. Damage that finds nothing to
 * work on falls back to a simpler kind.
 */
#include "Mutator.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <limits>
#include <vector>

namespace fuzz {

using nlohmann::json;

Mutator::Mutator(uint64_t seed, uint64_t caseNumber) : state_(seed * 0x9E3779B97F4A7C15ull ^ (caseNumber + 1)) {
    // Stir so that neighbouring cases do not start alike.
    for (int i = 0; i < 4; ++i) next();
}

// splitmix64: the same sequence with every compiler and library.
uint64_t Mutator::next() {
    // The counter is the state that passes from one call to the next; the steps below mix a copy
    // of it. Unsigned overflow wraps by definition, so the sums and products need no guard.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Starts the description anew, so describe() speaks of the latest call, for example "truncate at
// 120 + flip 3 bits". A text that has become empty stays empty under bit flips and duplication,
// and those add no words of their own.
std::string Mutator::mutate(const std::string& text, Syntax syntax) {
    what_.clear();
    // Most cases take one mutation; some stack two or three.
    const int rounds = chance(75) ? 1 : 2 + int(below(2));
    std::string out = text;
    for (int i = 0; i < rounds; ++i) {
        if (!what_.empty()) what_ += " + ";
        out = once(out, syntax);
    }
    return out;
}

// Half the draws go straight to number swaps, and the other half is shared evenly by all kinds,
// number swaps among them. For JSON that makes 60 percent number swaps and 10 for each other kind;
// for plain text, 62.5 and 12.5. Value swaps need a parsed document, so they sit last in the
// switch, where the count of 4 for plain text leaves them out.
std::string Mutator::once(const std::string& text, Syntax syntax) {
    // Number swaps keep the file readable, so they reach deepest: half the cases.
    const size_t kinds = syntax == Syntax::Json ? 5 : 4;
    size_t k = below(10);
    if (k < 5) k = 3;
    else k = below(kinds);
    switch (k) {
    case 0: return flipBits(text);
    case 1: return truncate(text);
    case 2: return duplicate(text);
    case 3: return swapNumbers(text, syntax);
    default: return swapValue(text);
    }
}

std::string Mutator::flipBits(std::string text) {
    if (text.empty()) return text;
    const size_t n = 1 + below(8);
    // The right side of the assignment is evaluated first, so the bit is drawn before the
    // position. The same bit can come up twice and flip back, so n is an upper bound on the bits
    // that differ.
    for (size_t i = 0; i < n; ++i) text[below(text.size())] ^= char(1u << below(8));
    what_ += "flip " + std::to_string(n) + " bits";
    return text;
}

std::string Mutator::truncate(const std::string& text) {
    // The cut can fall at either end: 0 leaves an empty text and text.size() leaves it whole.
    const size_t at = below(text.size() + 1);
    what_ += "truncate at " + std::to_string(at);
    return text.substr(0, at);
}

std::string Mutator::duplicate(const std::string& text) {
    if (text.empty()) return text;
    // The start lies inside the text, so at least one byte remains and len is from 1 to 400
    // without running past the end.
    size_t from = below(text.size()), len = 1 + below(std::min<size_t>(text.size() - from, 400));
    if (chance(50)) {
        // A whole line, which in these files is often a whole record or field.
        from = text.rfind('\n', from);
        // A start that lies on a newline takes the line after it. If that newline is the last
        // byte, from equals text.size(), which substr accepts, and the span is empty.
        from = from == std::string::npos ? 0 : from + 1;
        size_t end = text.find('\n', from);
        // The closing newline belongs to the span, so copies of a line stay separate lines.
        len = (end == std::string::npos ? text.size() : end + 1) - from;
    }
    const std::string span = text.substr(from, len);
    // One to four copies as a rule; in a tenth of the cases the range is 1 to 200, which makes
    // long runs of one element.
    const size_t times = 1 + below(chance(10) ? 200 : 4);
    std::string copies;
    for (size_t i = 0; i < times; ++i) copies += span;
    // Right after itself most of the time (a repeated element), else anywhere.
    const size_t at = chance(70) ? from + len : below(text.size() + 1);
    what_ += "duplicate " + std::to_string(len) + " bytes at " + std::to_string(from) + " x" +
             std::to_string(times);
    return text.substr(0, at) + copies + text.substr(at);
}

// Draws one index over the shared list and the list for the syntax, laid end to end. With 21
// shared entries, a draw of 21 for JSON gives the first JSON entry, the quoted NaN. Quoted entries
// keep the JSON well formed but turn the number into a string; the bare NaN is not JSON at all, so
// a strict parser refuses the file.
std::string Mutator::oddNumber(Syntax syntax) {
    static const char* const common[] = {
        "1e308", "-1e308", "2147483647", "-2147483648", "2147483648", "-2147483649", "4294967295",
        "9223372036854775807", "-9223372036854775808", "18446744073709551615", "1e999", "-1e999",
        "1e-320", "-0", "0", "-1", "65536", "3.4028235e38", "1e19", "-1e19", "99999999999999999999999"};
    static const char* const jsonOnly[] = {"\"NaN\"", "\"Infinity\"", "\"-inf\"", "\"1e308\"", "NaN", "null"};
    static const char* const textOnly[] = {"NaN", "nan", "inf", "-inf", "Infinity", "0x7fffffff", "1e308e"};
    const size_t nc = std::size(common);
    const size_t extra = syntax == Syntax::Json ? std::size(jsonOnly) : std::size(textOnly);
    const size_t i = below(nc + extra);
    if (i < nc) return common[i];
    return syntax == Syntax::Json ? jsonOnly[i - nc] : textOnly[i - nc];
}

std::string Mutator::swapNumbers(const std::string& text, Syntax syntax) {
    // Spans of the text that read as numbers (outside JSON strings).
    std::vector<std::pair<size_t, size_t>> spans;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (syntax == Syntax::Json && c == '"') {
            // Skip over the string, escapes and all.
            inString = !inString;
            ++i;
            continue;
        }
        if (inString) {
            // Steps over the escaped character too, so that an escaped quote does not end the
            // string. If the text stops at the backslash, i passes the end and the loop is done.
            if (c == '\\') ++i;
            ++i;
            continue;
        }
        // A leading minus belongs to the span, so replacing -5 by -1 gives -1 and not two signs.
        // The casts are needed because isdigit and isalpha are undefined for negative char values,
        // which damaged bytes can have.
        const bool startsNumber = std::isdigit(static_cast<unsigned char>(c)) ||
                                  (c == '-' && i + 1 < text.size() &&
                                   std::isdigit(static_cast<unsigned char>(text[i + 1])));
        const bool afterWord = i > 0 && (std::isalpha(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
        if (!startsNumber || afterWord) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        // A sign continues the number just after an e, so 1.5e-3 is one span while 3-4 gives two,
        // 3 and -4.
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                     text[end] == 'e' || text[end] == 'E' ||
                                     ((text[end] == '-' || text[end] == '+') &&
                                      (text[end - 1] == 'e' || text[end - 1] == 'E'))))
            ++end;
        spans.emplace_back(i, end - i);
        i = end;
    }
    // The picks below index into the spans and need at least one.
    if (spans.empty()) return flipBits(text);
    // One, a few, or every number in the file.
    const int mode = int(below(10));
    std::vector<bool> pick(spans.size(), false);
    // Half the time one span is picked. Modes 5 to 7 draw eight times and may repeat, so they pick
    // from one to eight; modes 8 and 9 toss a coin for each span.
    if (mode < 5) pick[below(spans.size())] = true;
    else if (mode < 8)
        for (int n = 0; n < 8; ++n) pick[below(spans.size())] = true;
    else
        for (size_t n = 0; n < spans.size(); ++n) pick[n] = chance(50);
    // One value for all (so a field and its neighbour agree), or one each.
    const bool same = chance(50);
    const std::string shared = oddNumber(syntax);
    std::string out;
    size_t done = 0, count = 0;
    for (size_t n = 0; n < spans.size(); ++n) {
        if (!pick[n]) continue;
        // Copies the untouched text between the last replaced span and this one. In "a 12 b 7"
        // with the 7 picked, this adds "a 12 b ", the new value follows, and done becomes 8, the
        // end of the text.
        out += text.substr(done, spans[n].first - done);
        const std::string v = same ? shared : oddNumber(syntax);
        out += v;
        done = spans[n].first + spans[n].second;
        ++count;
    }
    out += text.substr(done);
    what_ += "swap " + std::to_string(count) + " numbers" + (same ? " for " + shared : std::string());
    return out;
}

std::string Mutator::swapValue(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    // Parsing is told not to throw, so text that is no longer JSON, perhaps from an earlier round,
    // comes back as discarded and is cut short instead.
    if (doc.is_discarded()) return truncate(text);
    const size_t n = 1 + below(chance(20) ? 32 : 2);
    for (size_t i = 0; i < n; ++i) {
        // Every value in the document, in a fixed order; gathered afresh as
        // a replaced value takes its children with it.
        std::vector<json*> all;
        std::vector<json*> stack{&doc};
        while (!stack.empty()) {
            json* j = stack.back();
            stack.pop_back();
            all.push_back(j);
            if (j->is_structured())
                for (auto& child : *j) stack.push_back(&child);
        }
        // The list holds at least the root, so there is always a value to take. If the root itself
        // is replaced by a plain value, later turns find just that one.
        json* j = all[below(all.size())];
        switch (below(9)) {
        case 0: *j = "x"; break;
        case 1: *j = std::string(20000, 'W'); break;
        case 2: *j = nullptr; break;
        case 3: *j = true; break;
        case 4: *j = json::array(); break;
        case 5: *j = json::object(); break;
        case 6: *j = json::array({1e308, -1e308}); break;
        case 7: *j = std::numeric_limits<int64_t>::min(); break;
        default: *j = -1; break;
        }
    }
    what_ += "swap " + std::to_string(n) + " values";
    // Writes the whole document afresh with an indent of one space and object keys in sorted
    // order, so the layout differs from the input beyond the swapped values. The replace handler
    // keeps dump from throwing on invalid UTF-8.
    return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

} // namespace fuzz
