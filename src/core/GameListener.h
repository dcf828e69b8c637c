#pragma once
// The event bus: a main event and a sub event name an ordered list of
// callbacks, called in the order they were added when the event is raised.
// - Callbacks are compared by a key the caller chooses (add and remove with
//   the same key); one key stands at most once in a list.
// - Both levels of the table are made on demand and never removed, so a list
//   may stay behind empty.
// - on_event calls the list as it stood when the event was raised: a
//   callback may add or remove listeners, which counts from the next event.
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

using GameEventArg = std::variant<bool, int, double, std::string>;
using GameEventArgs = std::vector<GameEventArg>;

class GameListener {
public:
    using Callback = std::function<void(const GameEventArgs&)>;

    static inline const std::string MAIN_EVENT_MODEL_LAYER = "MODEL_LAYER";
    static inline const std::string SUB_EVENT_TOUCH = "TOUCH";

    static GameListener& getInstance();

    // Empties the registry; runs once when the world framework loads.
    void init();

    void add_listener(const std::string& main, const std::string& sub, const std::string& key, Callback callback);
    void remove_listener(const std::string& main, const std::string& sub, const std::string& key);
    void on_event(const std::string& main, const std::string& sub, const GameEventArgs& args = {}) const;

    // The keys listed for a pair, in order; empty when either level is missing.
    std::vector<std::string> listeners(const std::string& main, const std::string& sub) const;
    bool has_list(const std::string& main, const std::string& sub) const;

private:
    GameListener() = default;

    struct Entry {
        std::string key;
        Callback callback;
    };
    std::map<std::string, std::map<std::string, std::vector<Entry>>> m_listener_list;
};
