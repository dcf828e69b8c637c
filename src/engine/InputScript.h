#pragma once
// A replay script of input events, one per line:
//   FRAME down|move|up X Y     (design points)
//   FRAME key back|menu
// Blank lines and lines starting with '#' are ignored.
#include "engine/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class InputScript {
public:
    enum class Kind { Down, Move, Up, Key };
    struct Event {
        uint64_t frame = 0;
        Kind kind = Kind::Down;
        Vec2 point;
        int keyCode = 0;
    };

    // Returns nullopt (with a console line naming the line) on a malformed line.
    static std::optional<InputScript> parse(const std::string& text);
    static std::shared_ptr<InputScript> load(const std::string& path);

    const std::vector<Event>& events() const { return events_; }
    // Hands over the events due at this frame, in file order.
    std::vector<Event> take(uint64_t frame);

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

} // namespace eng
