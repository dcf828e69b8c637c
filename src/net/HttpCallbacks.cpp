/*
 * Turns each finished request of the game service into stored state and calls on screens. A
 * handler passes status and body to replyOf, which returns parsed JSON or nothing, so one test
 * covers both a failed request and an unusable body. On success most handlers store the server
 * time and then pass the reply, or a list taken from it, to a screen. On failure they show the
 * common failure window, call a screen of their own, or stop at the console line.
 */
#include "net/HttpCallbacks.h"

#include "core/GameManager.h"
#include "engine/Console.h"
#include "net/ClientMgr.h"
#include "net/ServiceScreens.h"

#include <nlohmann/json.hpp>

#include <optional>

using nlohmann::json;

namespace {

// The kind of JSON value expected at the top of a reply. The chat message handlers ask for a list;
// the others take the default, an object.
enum class Shape { Object, List };

// The reply's JSON on success; nothing (after a console line) on failure.
std::optional<json> replyOf(const char* handler, int status, const std::string& body, Shape shape = Shape::Object) {
    // A failed request returns before parsing, so its body may hold anything, including nothing.
    if (status != 0) {
        eng::Console::print(std::string(handler) + ": status " + std::to_string(status));
        return std::nullopt;
    }
    // With exceptions switched off, broken text gives a discarded value instead of a throw, and
    // the test below turns that into an ordinary failure.
    json j = json::parse(body, nullptr, false);
    bool fits = shape == Shape::Object ? j.is_object() : j.is_array();
    if (j.is_discarded() || !fits) {
        eng::Console::print(std::string(handler) + ": the reply is not the JSON " +
                            (shape == Shape::Object ? "object" : "list") + " it should be");
        return std::nullopt;
    }
    return j;
}

// Seconds since the epoch, up to the end of the year 9999: anything else in a
// reply is no server time.
constexpr int64_t kLatestStime = 253402300799;

// Gives nothing when the field is missing, not a number or out of range. The rest of the reply
// stays usable, as a bad time does not fail the request.
std::optional<int64_t> stimeOf(const json& reply) {
    auto it = reply.find("stime");
    if (it == reply.end() || !it->is_number()) return std::nullopt;
    // Compared as a double first, so no value is cast from out of range.
    const double seconds = it->get<double>();
    // Both ends are allowed. The test is written as a negated range so that a value which compares
    // false with everything would be refused too.
    if (!(seconds >= 0 && seconds <= double(kLatestStime))) {
        eng::Console::print("stime out of range in the reply; the stored server time is kept");
        return std::nullopt;
    }
    // A fraction is cut off: 12.9 becomes 12. Whole numbers are read as integers directly.
    return it->is_number_float() ? int64_t(seconds) : it->get<int64_t>();
}

void storeStime(const json& reply) {
    if (auto t = stimeOf(reply)) GameManager::getInstance().setServertime(*t);
}

// A missing field, or one that is not a list, becomes an empty list, so the screen gets a list in
// every case.
json listField(const json& reply, const char* key) {
    auto it = reply.find(key);
    return it != reply.end() && it->is_array() ? *it : json::array();
}

ServiceScreens& screens() { return ServiceScreens::shared(); }

void showFailure() { screens().show("loginfial"); }

} // namespace

// A body that cannot be used with status 0 also ends as "netErr", since only status 1 selects
// "nameErr".
void reg_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("reg_callback_by_http", status, body);
    if (!reply) {
        // Status 1: the name holds characters the service does not allow.
        screens().call("login", status == 1 ? "nameErr" : "netErr", json::array());
        return;
    }
    storeStime(*reply);
    // The list is the argument list, so the whole reply is its one argument.
    screens().call("login", "initGamedata", json::array({*reply}));
}

// Does not use storeStime: that would replace the earlier server time before the refill has run.
// The time goes to refillFightLife instead, after the screen has received the reply; without a
// usable time there is no refill.
void login_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("login_callback_by_http", status, body);
    if (!reply) {
        screens().call("login", "netErr", json::array());
        return;
    }
    screens().call("login", "initGamedata", json::array({*reply}));
    if (auto t = stimeOf(*reply)) GameManager::getInstance().refillFightLife(*t);
}

void connect_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("connect_callback_by_http", status, body);
    if (!reply) {
        screens().call("loginfial", "connectFial", json::array());
        return;
    }
    storeStime(*reply);
}

void play_start_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("play_start_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    screens().call("buygoods", "enter", json::array({*reply}));
}

void play_end_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("play_end_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
}

// Common part of both ranking handlers. The number goes first in the arguments, as in [1, reply],
// so that one screen operation can tell the two lists apart.
static void ranking(const char* handler, int which, int status, const std::string& body) {
    auto reply = replyOf(handler, status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    screens().call("ranklist", "updataList", json::array({which, *reply}));
}

void get_ranking1_callback_by_http(int status, const std::string& body) {
    ranking("get_ranking1_callback_by_http", 1, status, body);
}

void get_ranking2_callback_by_http(int status, const std::string& body) {
    ranking("get_ranking2_callback_by_http", 2, status, body);
}

// Replies that only bring the server time; a failure is a console line.
static void timeOnly(const char* handler, int status, const std::string& body) {
    if (auto reply = replyOf(handler, status, body)) storeStime(*reply);
}

void get_tower_callback_by_http(int status, const std::string& body) {
    timeOnly("get_tower_callback_by_http", status, body);
}
void buy_item_callback_by_http(int status, const std::string& body) {
    timeOnly("buy_item_callback_by_http", status, body);
}
void buy_gold_callback_by_http(int status, const std::string& body) {
    timeOnly("buy_gold_callback_by_http", status, body);
}
void use_gold_callback_by_http(int status, const std::string& body) {
    timeOnly("use_gold_callback_by_http", status, body);
}
void chat_leave_callback_by_http(int status, const std::string& body) {
    timeOnly("chat_leave_callback_by_http", status, body);
}

// Unlike leaving the chat, a failed entry is shown to the player.
void chat_enter_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("chat_enter_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
}

// The reply is a list and has no named fields, so no server time is read from it.
void chat_getmsg_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("chat_getmsg_callback_by_http", status, body, Shape::List);
    if (!reply) return showFailure();
    screens().call("Wechat", "get_chatOver", json::array({status, *reply}));
}

void chat_send_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("chat_send_callback_by_http", status, body, Shape::List);
    if (!reply) return showFailure();
    // The reply to a sent message is itself a message list, so it takes the same path as a fetched
    // one and is parsed there again. The failure test above has already returned for a bad reply,
    // so the failure window is not shown twice.
    chat_getmsg_callback_by_http(status, body);
    // Comes after "get_chatOver", so the messages are handed over before the send is reported as
    // finished. The second argument here is the raw body text, not the parsed list.
    screens().call("Wechat", "sendOver", json::array({status, body}));
}

void friend_add_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("friend_add_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
}

void friend_del_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("friend_del_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    ClientMgr::getInstance().getFriendList();
}

void friend_list_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("friend_list_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    // The list is wrapped once more as the single argument: friends [a, b] arrive as [[a, b]].
    screens().call("friendlist", "updataList", json::array({listField(*reply, "friends")}));
}

void mail_list_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("mail_list_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    screens().call("friendMes", "updataList", json::array({listField(*reply, "mails")}));
}

void mail_send_callback_by_http(int status, const std::string& body) {
    auto reply = replyOf("mail_send_callback_by_http", status, body);
    if (!reply) return showFailure();
    storeStime(*reply);
    screens().call("friendMes", "senUpdata", json::array());
}
