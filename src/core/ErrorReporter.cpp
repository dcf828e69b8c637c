/*
 * Prints errors with a traceback that joins named scopes to native stack frames. Scope objects
 * push and pop labels on a shared stack, and captureScopes copies that stack while an exception is
 * being handled, because unwinding will soon empty it. When report later prints the message,
 * traceback matches it to the copy and lists those labels first.
 */
#include "core/ErrorReporter.h"

#include "engine/Console.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>

namespace {

// "binary(mangled+0x1f) [0x...]" -> "binary(demangled+0x1f) [0x...]"
std::string demangleFrame(const char* raw) {
    std::string line(raw);
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // Frames without a symbol name, such as "app(+0x1f)", are returned as they are. In
    // "app(_Z3foov+0x1f)" open is 3 and plus is 11, so the 7 characters between them become
    // "foo()".
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !name) return line;
    std::string out = line.substr(0, open + 1) + name + line.substr(plus);
    // __cxa_demangle allocates the name with malloc when given no buffer, so it must be released
    // with free.
    std::free(name);
    return out;
}

std::vector<std::string>& openScopes() {
    static std::vector<std::string> s;
    return s;
}

// The scopes open when the last captured error was thrown.
struct Captured {
    std::exception_ptr error;
    std::string message;
    std::vector<std::string> scopes;
};

Captured& captured() {
    static Captured c;
    return c;
}

std::string messageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

ErrorReporter::Scope::Scope(std::string label) { openScopes().push_back(std::move(label)); }

ErrorReporter::Scope::~Scope() { openScopes().pop_back(); }

void ErrorReporter::captureScopes() {
    auto e = std::current_exception();
    if (!e) return;
    auto& c = captured();
    // A rethrow carries the same exception object, so outer catch blocks stop here and the fuller
    // inner list survives. Holding the pointer in c.error also keeps that object's address from
    // being reused by a later exception.
    if (c.error == e) return;
    c.error = e;
    c.message = messageOf(e);
    c.scopes = openScopes();
}

std::string ErrorReporter::traceback(const std::string& message) {
    void* frames[48];
    int n = backtrace(frames, 48);
    std::string out = "stack traceback:";
    auto& c = captured();
    // A substring match, so a message that wraps the original text still finds its scopes.
    if (c.error && !message.empty() && message.find(c.message) != std::string::npos) {
        for (auto it = c.scopes.rbegin(); it != c.scopes.rend(); ++it) out += "\n\tin " + *it;
        // Used once: a later report with the same text must not show these scopes again.
        c = {};
    }
    char** names = backtrace_symbols(frames, n);
    // Frame 0 is traceback() itself.
    for (int i = 1; i < n; ++i) out += "\n\t" + (names ? demangleFrame(names[i]) : std::string("?"));
    // backtrace_symbols returns one block holding the strings too, so a single free releases it
    // all.
    std::free(names);
    return out;
}

std::string ErrorReporter::report(const std::string& message) {
    const std::string dashes(40, '-');
    eng::Console::print(dashes);
    eng::Console::print("ERROR: " + message);
    std::string tb = traceback(message);
    size_t start = 0;
    // The last line has no newline: end becomes tb.size(), start moves one past it and the loop
    // stops.
    while (start <= tb.size()) {
        size_t end = tb.find('\n', start);
        if (end == std::string::npos) end = tb.size();
        eng::Console::print(tb.substr(start, end - start));
        start = end + 1;
    }
    eng::Console::print(dashes);
    return message;
}

void ErrorReporter::install() {
    eng::Console::setErrorReporter([](const std::string& message) { report(message); });
}
