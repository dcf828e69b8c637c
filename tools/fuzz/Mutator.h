#pragma once
// Seeded damage to a file's text, for the loader fuzz pass. Every mutation is
// drawn from a generator seeded by (run seed, case number), so one case can
// be replayed alone.
//
// - bit flips, truncation and duplication of a span work on any text;
// - number swaps put huge, negative and non-finite values where numbers
//   stood (1e308, -2147483648, 1e999, "NaN" ...);
// - value swaps (JSON only) put a value of another kind in place of one.
#include <cstdint>
#include <string>

namespace fuzz {

enum class Syntax { Json, Text };

class Mutator {
public:
    Mutator(uint64_t seed, uint64_t caseNumber);

    // The damaged text; describe() names what was done to it.
    std::string mutate(const std::string& text, Syntax syntax);
    const std::string& describe() const { return what_; }

    uint64_t next();
    // A number in [0, n).
    size_t below(size_t n) { return n == 0 ? 0 : size_t(next() % n); }
    bool chance(int percent) { return int(below(100)) < percent; }

private:
    std::string once(const std::string& text, Syntax syntax);
    std::string flipBits(std::string text);
    std::string truncate(const std::string& text);
    std::string duplicate(const std::string& text);
    std::string swapNumbers(const std::string& text, Syntax syntax);
    std::string swapValue(const std::string& text);
    std::string oddNumber(Syntax syntax);

    uint64_t state_;
    std::string what_;
};

} // namespace fuzz
