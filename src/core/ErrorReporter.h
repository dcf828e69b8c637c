#pragma once
// The game's error reporter: a dashed line, the message, the traceback of the
// frames that reported it, the dashed line again. Installed as the engine's
// reporter, so an error inside any later callback prints this way too.
#include <string>

class ErrorReporter {
public:
    // Prints the report and hands the message back unchanged.
    static std::string report(const std::string& message);
    // Makes report() the engine's reporter for errors in callbacks.
    static void install();
    // The traceback lines report() prints ("stack traceback:" and one line
    // per frame).
    static std::string traceback();
};
