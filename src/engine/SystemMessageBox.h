#pragma once
// The platform's modal message box. Without a window (headless runs, tests)
// it only prints "message box: <title>: <text>". A test can catch the boxes
// through a sink instead.
#include <functional>
#include <string>

namespace eng {

class SystemMessageBox {
public:
    using Sink = std::function<void(const std::string& title, const std::string& text)>;

    static void show(const std::string& title, const std::string& text);
    // Replaces the platform's box; an empty sink puts it back. Returns the old one.
    static Sink setSink(Sink sink);
};

} // namespace eng
