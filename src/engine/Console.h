#pragma once
// One console for the whole program. Every line goes through a single sink that
// tests can swap to read what was printed.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Console {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Print one line (no trailing newline needed).
    static void print(const std::string& line);
    // printf-style formatting, then print.
    static void printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void vprintf(const char* fmt, va_list args);

    // Replace the sink; returns the previous one. An empty sink restores stderr.
    static Sink setSink(Sink sink);

    // Errors raised inside a dispatched callback end only that callback: the
    // reporter prints them and the frame goes on. The game installs its own.
    using ErrorReporter = std::function<void(const std::string& message)>;
    static void setErrorReporter(ErrorReporter reporter);
    static void reportError(const std::string& message);

    // Run fn; an exception is reported and swallowed. Returns false when it threw.
    template <class F>
    static bool guarded(const char* where, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            reportError(std::string(where) + ": " + e.what());
        } catch (...) {
            reportError(std::string(where) + ": unknown error");
        }
        return false;
    }
};

// Captures console lines for the lifetime of the object (tests).
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Console::Sink previous_;
};

} // namespace eng

// The engine-style console print the game's code uses.
#define cclog(...) ::eng::Console::printf(__VA_ARGS__)
