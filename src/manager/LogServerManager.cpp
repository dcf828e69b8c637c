#include "manager/LogServerManager.h"

#include "config/LogConfig.h"
#include "config/LogTables.h"
#include "engine/Console.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/NativeHelper.h"
#include "manager/UserManager.h"
#include "sdk/SdkMgr.h"
#include "utils/Utils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

const char* const kLogPath = "/game/log.php";
const char* const kServerSetting = "VORNHOLD_LOG_SERVER";
const char* const kStartupQuery = "getmore,music,getaccount";
constexpr float kFirstPeriod = 10;

eng::KeyValueStore& kv() { return eng::KeyValueStore::shared(); }

// Stored texts may hold anything; never let a stray byte stop an upload.
std::string toText(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Bounds for reading a stored text. A record sits three levels down in its
// queue, and years of play file a few megabytes at most; a text past either
// bound is damaged or made by hand, and reading it whole could exhaust the
// stack of the JSON writer or the memory of the start.
constexpr int kMaxStoredDepth = 64;
constexpr size_t kMaxStoredBytes = size_t(8) << 20;

// The stored text as a JSON object, or nothing (why: the bound it broke,
// empty when it is simply no JSON object).
std::optional<nlohmann::json> readStored(const std::string& text, std::string& why) {
    if (text.size() > kMaxStoredBytes) {
        why = "longer than " + std::to_string(kMaxStoredBytes >> 20) + " MiB";
        return std::nullopt;
    }
    bool tooDeep = false;
    // Values below the bound are dropped as they are read, so the depth
    // costs neither memory nor stack.
    auto bounded = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth <= kMaxStoredDepth) return true;
        tooDeep = true;
        return false;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, bounded, false);
    if (tooDeep) {
        why = "nested deeper than " + std::to_string(kMaxStoredDepth) + " levels";
        return std::nullopt;
    }
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

// Keeps an unreadable stored text under its key plus "_unreadable", for a
// developer; the next filing overwrites the key itself.
std::string setAside(const char* key, const std::string& text) {
    const std::string aside = std::string(key) + "_unreadable";
    kv().setString(aside, text);
    return aside;
}

} // namespace

LogServerManager& LogServerManager::getInstance() {
    // Never destroyed: its timer would stop at exit into a scheduler and a
    // table of running timers that may be gone, and late replies refer to it.
    static LogServerManager* instance = new LogServerManager;
    return *instance;
}

LogServerManager::LogServerManager() { setServer(defaultServer()); }

// No log server is run for this game yet: records are kept in the store and
// wait, unsent, until a server is set. Sending a player's records to a host
// nobody here answers for would be worse than sending none.
std::string LogServerManager::defaultServer() { return ""; }

std::string LogServerManager::placeholderAccount() { return "100_desktopplayeraccnt"; }

void LogServerManager::setServer(const std::string& server) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    apiUrl_ = base.empty() ? std::string() : base + kLogPath;
}

void LogServerManager::setClockForTest(std::function<int64_t()> clock) { clock_ = std::move(clock); }

LogServerManager::Queue& LogServerManager::queueOf(const std::string& type) {
    if (type == SINGLE) return single_;
    if (type == REITERANTION) return reiteration_;
    return player_;
}

const LogServerManager::Queue& LogServerManager::queueOf(const std::string& type) const {
    return const_cast<LogServerManager*>(this)->queueOf(type);
}

int64_t LogServerManager::counter(const std::string& type) const { return queueOf(type).counter; }

float LogServerManager::uploadPeriod() const { return timer_.isIdle() ? 0.f : period_; }

// --- loading -------------------------------------------------------------------

void LogServerManager::load() {
    loadLogTables();

    if (const char* server = std::getenv(kServerSetting)) {
        setServer(server);
        eng::Console::print(apiUrl_.empty() ? "telemetry: upload off" : "telemetry: log server " + apiUrl_);
    }

    ++loads_;
    account_.reset();
    if (!eng::NativeHelper::current()) {
        account_ = placeholderAccount();
        return;
    }
    const unsigned load = loads_;
    const bool asked = SdkMgr::getInstance().pay(kStartupQuery, [this, load](const std::vector<std::string>& args) {
        if (load == loads_) onNativeReply(args);
    });
    if (!asked) eng::Console::print("telemetry: the account could not be asked for; nothing is uploaded this run");
}

void LogServerManager::onNativeReply(const std::vector<std::string>& args) {
    const auto pieces = Utils::Split(args.empty() ? std::string() : args[0], ",");
    getmore_ = pieces[0];
    getmusic_ = pieces.size() > 1 ? pieces[1] : std::string();
    const std::string account = pieces.size() > 2 ? pieces[2] : std::string();

    auto& user = UserManager::getInstance();
    if (getmusic_ == "1")
        user.setBgSongState(true);
    else if (getmusic_ == "2")
        user.setBgSongState(false);
    user.setMoreGame(getmore_ == "1");

    // An empty id names nobody: the records wait in the store instead.
    if (account.empty())
        eng::Console::print("telemetry: the native helper gave no account; nothing is uploaded this run");
    else
        account_ = account;
    SdkMgr::getInstance().stat("activate");
}

void LogServerManager::readQueue(Queue& q, bool arrays) {
    // A counter past the range of int is damaged; within it, filing cannot
    // overflow it.
    q.counter = std::clamp<int64_t>(kv().getInt(q.counterKey, 0), INT_MIN, INT_MAX);
    q.inFlight = 0;
    q.records = nlohmann::json::object();
    const std::string text = kv().getString(q.storeKey);
    if (text.empty()) return;
    std::string why;
    auto read = readStored(text, why);
    if (!read) {
        const std::string aside = setAside(q.storeKey, text);
        eng::Console::print(std::string("telemetry: stored ") + q.storeKey + " is unreadable" +
                            (why.empty() ? "" : " (" + why + ")") + "; the queue starts empty (" +
                            "the text is kept under " + aside + ")");
        return;
    }
    nlohmann::json parsed = std::move(*read);
    if (arrays) {
        for (auto it = parsed.begin(); it != parsed.end();) {
            if (it->is_array()) {
                ++it;
                continue;
            }
            eng::Console::print(std::string("telemetry: stored ") + q.storeKey + "." + it.key() +
                                " is not a list of records; left out");
            it = parsed.erase(it);
        }
    }
    q.records = std::move(parsed);
}

void LogServerManager::init() {
    if (!kv().getBool("first", false)) {
        for (const char* key : {"Single", "Single_sented", "Reiteration", "Player"}) kv().setString(key, "{}");
        for (const char* key : {"Single_indext", "Reiteration_indext", "Player_indext"}) kv().setInt(key, 0);
        kv().setBool("first", true);
    }

    // Replies to requests of an earlier start refer to queues no longer read.
    ++requests_;
    readQueue(single_, false);
    readQueue(reiteration_, true);
    readQueue(player_, true);
    reiterationRemoved_.clear();
    sented_ = nlohmann::json::object();
    const std::string sentText = kv().getString("Single_sented");
    std::string why;
    if (auto read = readStored(sentText, why)) {
        sented_ = std::move(*read);
    } else if (!sentText.empty()) {
        const std::string aside = setAside("Single_sented", sentText);
        eng::Console::print("telemetry: stored Single_sented is unreadable" + (why.empty() ? "" : " (" + why + ")") +
                            "; unsent marks start empty (the text is kept under " + aside + ")");
    }

    if (timer_.isIdle()) startTimer(kFirstPeriod);
}

// --- filing --------------------------------------------------------------------

nlohmann::json LogServerManager::record(int value) const {
    const int64_t now = clock_ ? clock_() : int64_t(std::time(nullptr));
    return nlohmann::json{{"v", value}, {"t", now}};
}

void LogServerManager::store(const Queue& q) { kv().setString(q.storeKey, toText(q.records)); }

void LogServerManager::storeCounter(const Queue& q) { kv().setInt(q.counterKey, q.counter); }

void LogServerManager::startTimer(float period) {
    timer_.stop();
    period_ = period;
    timer_.start(period, [this](float) { sentLog(); });
}

void LogServerManager::addLog(const std::string& logId, int value) {
    const LogConfig* row = findLogConfig(logId);
    if (!row) {
        eng::Console::print("log_id:" + logId + " 配置错误");
        return;
    }
    startTimer(float(row->logInterval));
    if (row->logType == SINGLE)
        addSingleLog(SINGLE + logId, value);
    else if (row->logType == REITERANTION)
        addReiterationLog(REITERANTION + logId, value);
    else if (row->logType == RESET)
        addResetLog(RESET + logId, value);
    else
        eng::Console::print("logType unknow");
}

void LogServerManager::addSingleLog(const std::string& name, int value) {
    if (single_.records.contains(name)) {
        eng::Console::print("log_id:" + name + " 已经记录");
        return;
    }
    single_.records[name] = record(value);
    store(single_);
    ++single_.counter;
    storeCounter(single_);
}

void LogServerManager::append(Queue& q, const std::string& name, int value) {
    auto& list = q.records[name];
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(record(value));
    if (apiUrl_.empty()) dropOldestBeyondCap(q);
    store(q);
    ++q.counter;
    storeCounter(q);
}

void LogServerManager::dropOldestBeyondCap(Queue& q) {
    size_t total = 0;
    for (const auto& list : q.records) total += list.size();
    for (; total > kMaxUnsentRecords; --total) {
        // Each list is in filing order: the oldest record heads one of them.
        auto oldest = q.records.end();
        for (auto it = q.records.begin(); it != q.records.end(); ++it) {
            if (it->empty()) continue;
            if (oldest == q.records.end() || (*it)[0].value("t", int64_t(0)) < (*oldest)[0].value("t", int64_t(0)))
                oldest = it;
        }
        if (oldest == q.records.end()) return;
        oldest->erase(oldest->begin());
        if (&q == &reiteration_) ++reiterationRemoved_[oldest.key()];
        if (oldest->empty()) q.records.erase(oldest);
        if (!droppedNoted_) {
            droppedNoted_ = true;
            eng::Console::printf("telemetry: no log server is set; %s keeps its newest %zu records, older ones are "
                                 "dropped",
                                 q.storeKey, kMaxUnsentRecords);
        }
    }
}

void LogServerManager::addReiterationLog(const std::string& name, int value) { append(reiteration_, name, value); }

void LogServerManager::addResetLog(const std::string& name, int value) { append(player_, name, value); }

// --- upload --------------------------------------------------------------------

void LogServerManager::sentLog() {
    eng::Console::printf("sentLog Single_indext:%lld Reiteration_indext:%lld", (long long)single_.counter,
                         (long long)reiteration_.counter);
    if (!account_ || apiUrl_.empty()) return;
    for (Queue* q : {&single_, &reiteration_, &player_})
        if (q->counter != 0) send(*q);
}

void LogServerManager::send(Queue& q) {
    // The stored counter keeps its count until a success, so a restart retries.
    q.counter = 0;

    // The records to go, cut by record name into requests that servers
    // accept; a name's records always travel together.
    struct Part {
        nlohmann::json data = nlohmann::json::object();
        size_t bytes = 0;
        std::vector<std::string> singleNames;
        std::map<std::string, uint64_t> reiterationEnds;
    };
    std::vector<Part> parts(1);
    for (auto it = q.records.begin(); it != q.records.end(); ++it) {
        if (&q == &single_ && sented_.contains(it.key())) continue;
        const size_t bytes = eng::HttpClient::percentEncode(toText(nlohmann::json{{it.key(), *it}})).size();
        if (!parts.back().data.empty() && parts.back().bytes + bytes > kMaxDataBytes) parts.emplace_back();
        Part& part = parts.back();
        part.data[it.key()] = *it;
        part.bytes += bytes;
        if (&q == &single_) part.singleNames.push_back(it.key());
        if (&q == &reiteration_) part.reiterationEnds[it.key()] = reiterationRemoved_[it.key()] + it->size();
    }
    for (Part& part : parts) request(q, part.data, std::move(part.singleNames), std::move(part.reiterationEnds));
}

void LogServerManager::request(Queue& q, const nlohmann::json& data, std::vector<std::string> singleNames,
                               std::map<std::string, uint64_t> reiterationEnds) {
    const std::string url =
        apiUrl_ + "?" + eng::HttpClient::queryString({{"account", *account_}, {"data", toText(data)}});
    ++q.inFlight;
    const unsigned request = requests_;
    const std::string type = q.type;
    eng::HttpClient::shared().get(url, [this, request, type, singleNames = std::move(singleNames),
                                        reiterationEnds = std::move(reiterationEnds)](int status, std::string) {
        if (request != requests_) return;
        Queue& sent = queueOf(type);
        --sent.inFlight;
        if (status == 0) {
            saveLog(type, singleNames, reiterationEnds);
            return;
        }
        eng::Console::printf("telemetry: upload of %s failed (status %d); it goes again at the next tick",
                             sent.storeKey, status);
        if (sent.counter == 0) sent.counter = 1;
    });
}

void LogServerManager::saveLog(const std::string& type, const std::vector<std::string>& singleNames,
                               const std::map<std::string, uint64_t>& reiterationEnds) {
    Queue& q = queueOf(type);
    // What was filed while the request was under way still has to go, and a
    // later request still under way must be retried after a restart too.
    const int64_t left = q.counter != 0 ? q.counter : (q.inFlight > 0 ? 1 : 0);
    kv().setInt(q.counterKey, left);

    if (type == SINGLE) {
        for (const auto& name : singleNames) sented_[name] = 1;
        kv().setString("Single_sented", toText(sented_));
    } else if (type == REITERANTION) {
        for (const auto& [name, end] : reiterationEnds) {
            uint64_t& removed = reiterationRemoved_[name];
            if (end <= removed) continue;
            const uint64_t carried = end - removed;
            removed = end;
            auto it = q.records.find(name);
            if (it == q.records.end()) continue;
            const auto n = std::min<uint64_t>(carried, it->size());
            it->erase(it->begin(), it->begin() + std::ptrdiff_t(n));
            if (it->empty()) q.records.erase(it);
        }
        store(q);
    }
}

void LogServerManager::resetForTest() {
    timer_.stop();
    period_ = 0;
    for (Queue* q : {&single_, &reiteration_, &player_}) {
        q->records = nlohmann::json::object();
        q->counter = 0;
        q->inFlight = 0;
    }
    sented_ = nlohmann::json::object();
    reiterationRemoved_.clear();
    account_.reset();
    getmore_.clear();
    getmusic_.clear();
    clock_ = nullptr;
    droppedNoted_ = false;
    setServer(defaultServer());
    ++requests_;
    ++loads_;
}
