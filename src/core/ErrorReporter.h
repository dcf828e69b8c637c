#pragma once
// The game's error reporter: a dashed line, the message, the traceback of the
// frames that reported it, the dashed line again. Installed as the engine's
// reporter, so an error inside any later callback prints this way too.
#include <exception>
#include <string>
#include <vector>

class ErrorReporter {
public:
    // Names a stretch of start-up work ("startup step D5 telemetry store") for
    // the traceback, for as long as the object lives.
    class Scope {
    public:
        explicit Scope(std::string label);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // Called from a catch block while the scopes of the throw are still open:
    // keeps them for the report of that error. The innermost call wins.
    static void captureScopes();

    // Prints the report and hands the message back unchanged.
    static std::string report(const std::string& message);
    // Makes report() the engine's reporter for errors in callbacks.
    static void install();
    // The traceback lines report() prints: "stack traceback:", the scopes
    // kept for this message (innermost first), then the native frames.
    static std::string traceback(const std::string& message = {});
};
