/*
 * Maps names to callbacks and runs them from typed text. run() splits the text into words, looks
 * up the first and calls its command under the console's guard, so a throwing command becomes a
 * false result.
 */
#include "core/DebugCommands.h"

#include "engine/Console.h"

#include <sstream>

DebugCommands& DebugCommands::getInstance() {
    static DebugCommands instance;
    return instance;
}

DebugCommands::DebugCommands() { addBuiltIns(); }

void DebugCommands::addBuiltIns() {
    commands_["help"] = [this](const std::vector<std::string>&) {
        std::string line = "commands:";
        // Names are read when help runs, so commands added later appear too, in the map's sorted
        // order.
        for (const auto& n : names()) line += " " + n;
        eng::Console::print(line);
    };
}

void DebugCommands::add(const std::string& name, Command command) {
    // An empty name could never match a typed word, and calling an empty function would throw.
    if (name.empty() || !command) return;
    // Replaces a command of the same name, built-in ones included.
    commands_[name] = std::move(command);
}

void DebugCommands::remove(const std::string& name) { commands_.erase(name); }

std::vector<std::string> DebugCommands::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : commands_) out.push_back(name);
    return out;
}

bool DebugCommands::run(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Splits on whitespace alone; quotes do not group words, so "a b" in quotes arrives as two
    // arguments.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) {
        eng::Console::print("debug command: empty");
        return false;
    }
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
        eng::Console::print("debug command: unknown " + words[0]);
        return false;
    }
    words.erase(words.begin());
    // Copy: a command may remove itself.
    Command command = it->second;
    return eng::Console::guarded(("debug command " + text).c_str(), [&] { command(words); });
}

void DebugCommands::resetForTest() {
    commands_.clear();
    addBuiltIns();
}
