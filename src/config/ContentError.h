#pragma once
// The error a content fault raises: a broken or missing content file, or a
// lookup of an id or list position the tables do not hold. The console line
// is printed where the fault is found; the exception carries the same text.
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}

    // Prints the message on the console, then throws it.
    [[noreturn]] static void raise(const std::string& message);
};
