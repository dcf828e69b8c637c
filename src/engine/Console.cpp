/*
 * Sends text to one replaceable sink, or to stderr when none is set. Formatted output and
 * unreported errors both end in print, so a ConsoleCapture, which swaps in its own sink for its
 * lifetime, records them too.
 */
#include "engine/Console.h"

#include <cstdio>

namespace eng {

namespace {
Console::Sink& sink() {
    // Built on first use, so printing works even from another static object's constructor.
    static Console::Sink s;
    return s;
}
Console::ErrorReporter& reporter() {
    static Console::ErrorReporter r;
    return r;
}
} // namespace

void Console::print(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void Console::vprintf(const char* fmt, va_list args) {
    va_list copy;
    // The arguments are read twice, once to measure and once to write, and a va_list cannot be
    // reused after the first pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    print(out);
}

void Console::printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vprintf(fmt, args);
    va_end(args);
}

Console::Sink Console::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Console::setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void Console::reportError(const std::string& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    print(std::string(40, '-'));
    print("ERROR: " + message);
    print(std::string(40, '-'));
}

ConsoleCapture::ConsoleCapture() {
    // The sink holds this object's address, so the destructor must put the former one back. Nested
    // captures have to end in reverse order.
    previous_ = Console::setSink([this](const std::string& line) { lines_.push_back(line); });
}

ConsoleCapture::~ConsoleCapture() { Console::setSink(std::move(previous_)); }

bool ConsoleCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace eng
