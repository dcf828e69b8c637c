/*
 * Keeps callbacks in a two-level table, main event then sub event, and calls a pair's list when
 * that event is raised. Adding creates missing levels, while removing, raising and querying look
 * them up with find, so asking about an unknown pair leaves no trace in the table.
 */
#include "core/GameListener.h"

#include "engine/Console.h"

#include <algorithm>

GameListener& GameListener::getInstance() {
    static GameListener l;
    return l;
}

void GameListener::init() { m_listener_list.clear(); }

void GameListener::add_listener(const std::string& main, const std::string& sub, const std::string& key,
                                Callback callback) {
    auto& list = m_listener_list[main][sub];
    // A key already listed keeps its first callback and its place; the new callback is dropped. To
    // replace one, remove the key first.
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; })) return;
    list.push_back({key, std::move(callback)});
    cclog("addListener %s", key.c_str());
}

void GameListener::remove_listener(const std::string& main, const std::string& sub, const std::string& key) {
    auto m = m_listener_list.find(main);
    if (m == m_listener_list.end()) return;
    auto s = m->second.find(sub);
    if (s == m->second.end()) return;
    auto& list = s->second;
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
    if (it == list.end()) return;
    list.erase(it);
    cclog("removeListener %s", key.c_str());
}

void GameListener::on_event(const std::string& main, const std::string& sub, const GameEventArgs& args) const {
    auto m = m_listener_list.find(main);
    if (m == m_listener_list.end()) return;
    auto s = m->second.find(sub);
    if (s == m->second.end()) return;
    // A copy: a callback may change the list it was called from.
    const std::vector<Entry> list = s->second;
    for (const auto& e : list)
        if (e.callback) e.callback(args);
}

std::vector<std::string> GameListener::listeners(const std::string& main, const std::string& sub) const {
    std::vector<std::string> keys;
    auto m = m_listener_list.find(main);
    if (m == m_listener_list.end()) return keys;
    auto s = m->second.find(sub);
    if (s == m->second.end()) return keys;
    for (const auto& e : s->second) keys.push_back(e.key);
    return keys;
}

bool GameListener::has_list(const std::string& main, const std::string& sub) const {
    auto m = m_listener_list.find(main);
    // True for a list that was emptied by removals; listeners() gives no keys both for that and
    // for a missing pair.
    return m != m_listener_list.end() && m->second.count(sub) != 0;
}
