#pragma once
// The debug commands a developer may type into a debug console: a fixed
// table of named commands that the game's own code registers. A text runs
// the command its first word names, with the other words as arguments;
// nothing else can run (no shell, no code from outside).
//
// - run() answers false, after a console line, for an empty text or an
//   unknown name; a command that throws answers false with its reason.
// - "help" lists the names.
#include <functional>
#include <map>
#include <string>
#include <vector>

class DebugCommands {
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;

    static DebugCommands& getInstance();

    void add(const std::string& name, Command command);
    void remove(const std::string& name);
    bool has(const std::string& name) const { return commands_.count(name) > 0; }
    std::vector<std::string> names() const;

    bool run(const std::string& text);

    // Back to the built-in commands only.
    void resetForTest();

private:
    DebugCommands();
    void addBuiltIns();

    std::map<std::string, Command> commands_;
};
