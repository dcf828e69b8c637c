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
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !name) return line;
    std::string out = line.substr(0, open + 1) + name + line.substr(plus);
    std::free(name);
    return out;
}

} // namespace

std::string ErrorReporter::traceback() {
    void* frames[48];
    int n = backtrace(frames, 48);
    std::string out = "stack traceback:";
    char** names = backtrace_symbols(frames, n);
    // Frame 0 is traceback() itself.
    for (int i = 1; i < n; ++i) out += "\n\t" + (names ? demangleFrame(names[i]) : std::string("?"));
    std::free(names);
    return out;
}

std::string ErrorReporter::report(const std::string& message) {
    const std::string dashes(40, '-');
    eng::Console::print(dashes);
    eng::Console::print("ERROR: " + message);
    std::string tb = traceback();
    size_t start = 0;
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
