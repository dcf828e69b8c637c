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
#include <cstring>
#include <ctime>
#include <iterator>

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

// Whether brackets outside strings nest deeper than `limit` anywhere.
bool nestingBeyond(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// The stored text as a JSON object, or nothing (why: the bound it broke,
// empty when it is simply no JSON object).
std::optional<nlohmann::json> readStored(const std::string& text, std::string& why) {
    if (text.size() > kMaxStoredBytes) {
        why = "longer than " + std::to_string(kMaxStoredBytes >> 20) + " MiB";
        return std::nullopt;
    }
    // The nesting is measured before parsing, in one pass: the library's
    // parse with a callback rescans a container at the end of each object in
    // it, which makes a long list of records cost its length squared.
    if (nestingBeyond(text, kMaxStoredDepth)) {
        why = "nested deeper than " + std::to_string(kMaxStoredDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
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
        // The setting may carry a user and password; the console never shows them.
        eng::Console::print(apiUrl_.empty() ? "telemetry: upload off"
                                            : "telemetry: log server " + eng::HttpClient::withoutUserinfo(apiUrl_));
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
    // Counters that did not read beside kept queues.
    std::vector<std::string> lostCounters;
    if (!kv().getBool("first", false)) {
        // A mark that reads false over stored queues was damaged, not never
        // written: what is stored stays (an unreadable text is set aside as
        // it is read below) and only what is missing starts empty.
        std::vector<std::string> kept;
        for (const char* key : {"Single", "Single_sented", "Reiteration", "Player"}) {
            if (kv().has(key)) kept.push_back(key);
            else kv().setString(key, "{}");
        }
        for (const char* key : {"Single_indext", "Reiteration_indext", "Player_indext"}) {
            if (kv().getInt(key, INT64_MIN) != INT64_MIN) continue;
            kv().setInt(key, 0);
            if (!kept.empty()) lostCounters.push_back(key);
        }
        if (!kept.empty()) {
            std::string names;
            for (const auto& k : kept) names += (names.empty() ? "" : ", ") + k;
            eng::Console::print("telemetry: the first-run mark \"first\" does not read but queues are stored (" +
                                names + "); they are kept");
        }
        kv().setBool("first", true);
    }

    // Replies to requests of an earlier start refer to queues no longer read.
    ++requests_;
    readQueue(single_, false);
    readQueue(reiteration_, true);
    readQueue(player_, true);
    // Kept records without a count still have to go: the next tick sends them.
    for (Queue* q : {&single_, &reiteration_, &player_}) {
        const bool lost = std::find(lostCounters.begin(), lostCounters.end(), q->counterKey) != lostCounters.end();
        if (q->records.empty() || !lost) continue;
        q->counter = 1;
        storeCounter(*q);
    }
    reiterationRemoved_.clear();
    reiterationDelivered_.clear();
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

namespace {

// A record's filing time; a record without one counts as the oldest.
int64_t filedAt(const nlohmann::json& record) {
    if (!record.is_object()) return 0;
    auto t = record.find("t");
    return t != record.end() && t->is_number_integer() ? t->get<int64_t>() : 0;
}

} // namespace

void LogServerManager::dropOldestBeyondCap(Queue& q) {
    size_t total = 0;
    for (const auto& list : q.records) total += list.size();
    if (total <= kMaxUnsentRecords) return;

    // Each list is in filing order, so the oldest record heads one of them.
    // The heads wait in a heap (earliest time first, ties in name order) and
    // each list is cut once at the end: a queue of any length costs one pass.
    std::vector<nlohmann::json::iterator> lists;
    lists.reserve(q.records.size());
    for (auto it = q.records.begin(); it != q.records.end(); ++it) lists.push_back(it);
    std::vector<size_t> cut(lists.size(), 0);
    using Head = std::pair<int64_t, size_t>;
    std::vector<Head> heads;
    heads.reserve(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
        if (!lists[i]->empty()) heads.emplace_back(filedAt((*lists[i])[0]), i);
    auto later = [](const Head& a, const Head& b) { return a > b; };
    std::make_heap(heads.begin(), heads.end(), later);
    for (size_t drop = total - kMaxUnsentRecords; drop > 0 && !heads.empty(); --drop) {
        std::pop_heap(heads.begin(), heads.end(), later);
        const size_t i = heads.back().second;
        heads.pop_back();
        if (++cut[i] < lists[i]->size()) {
            heads.emplace_back(filedAt((*lists[i])[cut[i]]), i);
            std::push_heap(heads.begin(), heads.end(), later);
        }
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        if (cut[i] == 0) continue;
        auto& list = *lists[i];
        if (&q == &reiteration_) reiterationRemoved_[lists[i].key()] += cut[i];
        list.erase(list.begin(), list.begin() + std::ptrdiff_t(cut[i]));
    }
    for (auto it = q.records.begin(); it != q.records.end();) it = it->empty() ? q.records.erase(it) : std::next(it);
    if (!droppedNoted_) {
        droppedNoted_ = true;
        eng::Console::printf("telemetry: no log server is set; %s keeps its newest %zu records, older ones are "
                             "dropped",
                             q.storeKey, kMaxUnsentRecords);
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

size_t LogServerManager::requestLineOverhead() const {
    // "GET " path "?account=" account "&data=" data " HTTP/1.1"
    const size_t scheme = apiUrl_.find("://");
    const size_t slash = apiUrl_.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const size_t path = slash == std::string::npos ? 1 : apiUrl_.size() - slash;
    return std::strlen("GET ") + path + std::strlen("?account=") +
           eng::HttpClient::percentEncode(account_ ? *account_ : std::string()).size() + std::strlen("&data=") +
           std::strlen(" HTTP/1.1");
}

// The records to go, in requests whose encoded data stays within `budget`.
// A name's records travel together while they fit in one request; a longer
// run is cut into pieces in filing order. A single record longer than the
// budget goes alone. Runs of a list already delivered ahead of the queue's
// head are not sent again.
std::vector<LogServerManager::Part> LogServerManager::split(Queue& q, size_t budget) {
    const size_t comma = eng::HttpClient::percentEncode(",").size();
    std::vector<Part> parts(1);
    auto room = [&](size_t bytes) -> Part& {
        if (!parts.back().data.empty() && parts.back().bytes + bytes > budget) parts.emplace_back();
        return parts.back();
    };
    for (auto it = q.records.begin(); it != q.records.end(); ++it) {
        const std::string& name = it.key();
        if (&q == &single_) {
            if (sented_.contains(name) || q.refused.count(name + '\n' + it->dump())) continue;
            const size_t bytes = eng::HttpClient::percentEncode(toText(nlohmann::json{{name, *it}})).size();
            Part& part = room(bytes);
            part.data[name] = *it;
            part.bytes += bytes;
            part.records += 1;
            part.singleNames.push_back(name);
            continue;
        }
        // What of the list is still to go, as [first, end) of its records.
        const uint64_t removed = &q == &reiteration_ ? reiterationRemoved_[name] : 0;
        std::vector<std::pair<size_t, size_t>> pending;
        size_t from = 0;
        if (auto d = reiterationDelivered_.find(name); &q == &reiteration_ && d != reiterationDelivered_.end()) {
            for (const auto& [first, end] : d->second) {
                const size_t a = size_t(std::min<uint64_t>(first - removed, it->size()));
                const size_t b = size_t(std::min<uint64_t>(end - removed, it->size()));
                if (a > from) pending.emplace_back(from, a);
                from = std::max(from, b);
            }
        }
        if (from < it->size()) pending.emplace_back(from, it->size());
        // A record refused alone stays in the queue but goes no more.
        if (!q.refused.empty()) {
            std::vector<std::pair<size_t, size_t>> kept;
            for (const auto& [a, b] : pending) {
                size_t start = a;
                for (size_t i = a; i < b; ++i) {
                    if (!q.refused.count(name + '\n' + (*it)[i].dump())) continue;
                    if (i > start) kept.emplace_back(start, i);
                    start = i + 1;
                }
                if (b > start) kept.emplace_back(start, b);
            }
            pending = std::move(kept);
        }

        const size_t frame =
            eng::HttpClient::percentEncode(toText(nlohmann::json{{name, nlohmann::json::array()}})).size();
        std::vector<size_t> sizes(it->size());
        for (size_t i = 0; i < it->size(); ++i) sizes[i] = eng::HttpClient::percentEncode(toText((*it)[i])).size();
        auto take = [&](Part& part, size_t a, size_t b, size_t bytes) {
            auto& list = part.data[name];
            if (!list.is_array()) list = nlohmann::json::array();
            for (size_t i = a; i < b; ++i) list.push_back((*it)[i]);
            part.bytes += bytes;
            part.records += b - a;
            part.runs.push_back({name, removed + a, removed + b});
        };
        for (const auto& [a, b] : pending) {
            size_t bytes = frame;
            for (size_t i = a; i < b; ++i) bytes += sizes[i] + (i > a ? comma : 0);
            if (bytes <= budget || b - a == 1) {
                take(room(bytes), a, b, bytes);
                continue;
            }
            size_t i = a;
            while (i < b) {
                if (!parts.back().data.empty()) parts.emplace_back();
                const size_t first = i;
                size_t run = frame + sizes[i++];
                while (i < b && run + comma + sizes[i] <= budget) run += comma + sizes[i++];
                take(parts.back(), first, i, run);
            }
        }
    }
    if (parts.back().data.empty() && parts.size() > 1) parts.pop_back();
    return parts;
}

void LogServerManager::send(Queue& q) {
    const size_t overhead = requestLineOverhead();
    // An account that alone fills a request line leaves no room for records.
    if (overhead + 64 > kMaxRequestLineBytes) {
        if (!accountTooLongNoted_) {
            accountTooLongNoted_ = true;
            eng::Console::print("telemetry: the account is too long for a request line; nothing is uploaded");
        }
        return;
    }
    // The stored counter keeps its count until a success, so a restart retries.
    q.counter = 0;
    size_t budget = kMaxRequestLineBytes - overhead;
    if (q.dataBudget != 0) budget = std::min(budget, q.dataBudget);
    for (Part& part : split(q, budget)) request(q, std::move(part));
}

void LogServerManager::request(Queue& q, Part part) {
    const std::string url =
        apiUrl_ + "?" + eng::HttpClient::queryString({{"account", *account_}, {"data", toText(part.data)}});
    ++q.inFlight;
    const unsigned request = requests_;
    const std::string type = q.type;
    // A request of one record is remembered by that record, in case the
    // server finds even it too long.
    std::string solo;
    if (part.records == 1 && part.data.size() == 1) {
        const auto only = part.data.begin();
        solo = only.key() + '\n' + (only->is_array() && only->size() == 1 ? (*only)[0] : *only).dump();
    }
    part.data = nlohmann::json();
    eng::HttpClient::shared().get(url, [this, request, type, solo = std::move(solo),
                                        part = std::move(part)](int status, std::string) {
        if (request != requests_) return;
        Queue& sent = queueOf(type);
        --sent.inFlight;
        if (status == 0) {
            saveLog(type, part);
            return;
        }
        if (status == 414) {
            // Too long for this server: never the same request again. Its
            // records go again in pieces half its size; one record cannot be
            // cut, and waits for a server that takes it.
            if (part.records <= 1) {
                if (!solo.empty()) sent.refused.insert(solo);
                eng::Console::printf("telemetry: the log server refuses a request of one %s record as too long "
                                     "(414); it is not sent again this run",
                                     sent.storeKey);
                return;
            }
            sent.dataBudget = std::max<size_t>(1, part.bytes / 2);
            eng::Console::printf("telemetry: the log server found an upload of %s too long (414); it goes again "
                                 "in requests of at most %zu bytes of data",
                                 sent.storeKey, sent.dataBudget);
            if (sent.counter == 0) sent.counter = 1;
            return;
        }
        eng::Console::printf("telemetry: upload of %s failed (status %d); it goes again at the next tick",
                             sent.storeKey, status);
        if (sent.counter == 0) sent.counter = 1;
    });
}

void LogServerManager::saveLog(const std::string& type, const Part& part) {
    Queue& q = queueOf(type);
    // What was filed while the request was under way still has to go, and a
    // later request still under way must be retried after a restart too.
    const int64_t left = q.counter != 0 ? q.counter : (q.inFlight > 0 ? 1 : 0);
    kv().setInt(q.counterKey, left);

    if (type == SINGLE) {
        for (const auto& name : part.singleNames) sented_[name] = 1;
        kv().setString("Single_sented", toText(sented_));
    } else if (type == REITERANTION) {
        for (const auto& run : part.runs) {
            const std::string& name = run.name;
            uint64_t& removed = reiterationRemoved_[name];
            if (run.end <= removed) continue;
            // Records leave only from the head: a run delivered ahead of an
            // earlier one waits until that one is delivered too.
            auto& delivered = reiterationDelivered_[name];
            uint64_t& end = delivered[std::max(run.first, removed)];
            end = std::max(end, run.end);
            uint64_t head = removed;
            for (auto it = delivered.begin(); it != delivered.end() && it->first <= head; it = delivered.erase(it))
                head = std::max(head, it->second);
            if (delivered.empty()) reiterationDelivered_.erase(name);
            const uint64_t carried = head - removed;
            removed = head;
            auto it = q.records.find(name);
            if (it == q.records.end() || carried == 0) continue;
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
    reiterationDelivered_.clear();
    for (Queue* q : {&single_, &reiteration_, &player_}) {
        q->dataBudget = 0;
        q->refused.clear();
    }
    accountTooLongNoted_ = false;
    account_.reset();
    getmore_.clear();
    getmusic_.clear();
    clock_ = nullptr;
    droppedNoted_ = false;
    setServer(defaultServer());
    ++requests_;
    ++loads_;
}
