/*
 * Turns replay text into input events and deals them out by frame. load() reads a file and passes
 * its text to parse(), which checks each line and sorts the events by frame. take() then walks
 * that sorted list with next_, which only moves forward, so callers should ask with rising frame
 * numbers.
 */
#include "engine/InputScript.h"

#include "engine/Console.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace eng {

namespace {
// The start of a line as plain text for the console: bytes outside printable
// ASCII as \xNN, at most 40 bytes of the line.
std::string excerpt(const std::string& line) {
    // Counts bytes of the line, not of the output, where one byte may take four characters.
    constexpr size_t kMax = 40;
    std::string out;
    for (size_t i = 0; i < line.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Doubling a real backslash keeps it distinct from the start of a \xNN escape.
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            // Room for the four characters of \xNN and the closing null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (line.size() > kMax) out += "...";
    return out;
}
} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text) {
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what a text editor shows.
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        // Read as a signed number so that "-1" is seen as negative and refused; an unsigned read
        // would wrap it to a huge frame.
        long long frame = -1;
        std::string verb;
        Event e;
        bool ok = bool(ls >> frame >> verb) && frame >= 0;
        if (ok) {
            e.frame = uint64_t(frame);
            if (verb == "down" || verb == "move" || verb == "up") {
                e.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
                ok = bool(ls >> e.point.x >> e.point.y);
            } else if (verb == "key") {
                std::string key;
                ok = bool(ls >> key);
                e.kind = Kind::Key;
                if (key == "back") e.keyCode = KEY_BACK;
                else if (key == "menu") e.keyCode = KEY_MENU;
                else ok = false;
            } else {
                ok = false;
            }
        }
        // Anything left after the expected fields spoils the line: "5 down 10 20 30" is refused. A
        // carriage return is white space and passes.
        std::string rest;
        if (ok && (ls >> rest)) ok = false;
        if (!ok) {
            Console::print("input script: bad line " + std::to_string(lineNo) + ": " + excerpt(line));
            // One bad line rejects the whole script, so no half-read replay is played.
            return std::nullopt;
        }
        s.events_.push_back(e);
    }
    // The stable sort keeps file order within a frame, so a down written before an up at frame 5
    // still comes first.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return s;
}

std::shared_ptr<InputScript> InputScript::load(const std::string& path) {
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined goes on to the read
    // below.
    if (std::filesystem::is_directory(path, ec)) {
        Console::print("input script is a folder, not a file: " + path);
        return nullptr;
    }
    auto text = FileUtils::readFile(path, FileKind::Script);
    if (!text) {
        Console::print("input script not readable: " + path);
        return nullptr;
    }
    auto s = parse(*text);
    if (!s) return nullptr;
    return std::make_shared<InputScript>(std::move(*s));
}

// Takes everything up to and including this frame, so events of skipped frames arrive late but are
// not lost. Each event is handed over once.
std::vector<InputScript::Event> InputScript::take(uint64_t frame) {
    std::vector<Event> out;
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++]);
    return out;
}

} // namespace eng
