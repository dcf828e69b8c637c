#pragma once
// The telemetry store: every record goes into one of three queues that are
// mirrored in eng::KeyValueStore::shared() after each change, and a repeating
// timer uploads them to the log server by HTTP GET.
//
// Queues (JSON texts in the store; counters are integers):
// - "Single" (type "a"): record name -> one record, filed once ever; names
//   uploaded successfully are marked in "Single_sented" and not sent again.
// - "Reiteration" (type "b"): record name -> records in filing order; the
//   records of a successful upload are removed.
// - "Player" (type "c"): record name -> records in filing order; kept for
//   good, the whole history goes with every upload.
// A record name is the type letter and the log id ("c" + "id_31001"); a record
// is {"v": value, "t": seconds since the epoch}. "Single_indext",
// "Reiteration_indext" and "Player_indext" count the records filed since the
// queue's last successful upload; only a queue whose counter is not 0 is sent.
//
// - load(): the log tables, the upload server setting (VORNHOLD_LOG_SERVER:
//   absent means defaultServer(), which is none; empty turns the upload off)
//   and the account:
//   asked of the native helper ("getmore,music,getaccount", whose reply also
//   sets the music and more-games switches and sends "activate"), or the
//   desktop placeholder when there is none.
// - init(): the queues from the store (made empty on the first run, "first"),
//   then the upload timer at 10 seconds.
// - addLog(id, value): files a record by the id's row in data_logConfigs and
//   restarts the timer with the row's `logInterval`.
// - sentLog(): one upload tick. Nothing goes while the account is unknown or
//   the upload is off. A request that fails re-arms its queue for the next
//   tick; a success applies only to the records that request carried, so
//   records filed while it was under way go with a later upload.
// - A queue whose records would make a request line ("GET <path>?<query>
//   HTTP/1.1") longer than kMaxRequestLineBytes goes in several requests.
//   Record names go whole while they fit in one request; a name whose records
//   do not is cut into runs of records in filing order. A reply 414 (line too
//   long) makes the next uploads of that queue use requests half the size of
//   the refused one; a refused request of one record is not sent again.
// - While no server is set nothing ever leaves the list queues, so each keeps
//   at most kMaxUnsentRecords records: past that the oldest records of the
//   queue are dropped (one console line a run), in one pass however many.
// - A stored queue that is no JSON object, or is nested deeper or is longer
//   than any queue the game files (64 levels, 8 MiB), starts empty with a
//   console line; its text is kept under its key plus "_unreadable". The
//   same goes for the sent marks.
// - A first-run mark "first" that does not read true over stored queues is a
//   damaged mark, not a first run: the stored queues and counters are kept
//   (with a console line), and only what is missing is made empty.
// - Main thread only; replies come through eng::HttpClient::shared().
#include "utils/timer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr const char* SINGLE = "a";
inline constexpr const char* REITERANTION = "b";
inline constexpr const char* RESET = "c";

class LogServerManager {
public:
    static LogServerManager& getInstance();

    // The common limit of servers for a request line.
    static constexpr size_t kMaxRequestLineBytes = 8192;
    static constexpr size_t kMaxUnsentRecords = 1000;

    void load();
    void init();

    void addLog(const std::string& logId, int value);
    void sentLog();

    void addSingleLog(const std::string& name, int value);
    void addReiterationLog(const std::string& name, int value);
    void addResetLog(const std::string& name, int value);

    // The log server as scheme://host[:port]; the path "/game/log.php" is
    // added to it. Empty turns the upload off.
    static std::string defaultServer();
    void setServer(const std::string& server);
    // The full address uploads go to; empty while the upload is off.
    const std::string& api_url() const { return apiUrl_; }

    const std::optional<std::string>& account() const { return account_; }
    static std::string placeholderAccount();
    // The native helper's more-games and music answers as they came.
    const std::string& getmore() const { return getmore_; }
    const std::string& getmusic() const { return getmusic_; }

    // The timer's current period in seconds, 0 while it is idle.
    float uploadPeriod() const;
    int64_t counter(const std::string& type) const;

    // Seconds since the epoch for the records' "t"; null goes back to the clock.
    void setClockForTest(std::function<int64_t()> clock);
    // Stops the timer, forgets the queues, the account and every request
    // under way (their replies are ignored) and puts the default server back.
    void resetForTest();

private:
    LogServerManager();

    struct Queue {
        const char* type;
        const char* storeKey;
        const char* counterKey;
        nlohmann::json records = nlohmann::json::object();
        int64_t counter = 0;
        int inFlight = 0;
        // Upper bound for the encoded data of one request after a 414; 0: none.
        size_t dataBudget = 0;
        // Records the server refused alone as too long, as name, newline and
        // record text: never sent again this run.
        std::set<std::string> refused{};
    };
    // Records of one request: for a list queue, runs of a name's records
    // [first, end), counted from the name's first record ever filed.
    struct Run {
        std::string name;
        uint64_t first;
        uint64_t end;
    };
    struct Part {
        nlohmann::json data = nlohmann::json::object();
        size_t bytes = 0;
        size_t records = 0;
        std::vector<std::string> singleNames;
        std::vector<Run> runs;
    };

    Queue& queueOf(const std::string& type);
    const Queue& queueOf(const std::string& type) const;
    void append(Queue& q, const std::string& name, int value);
    void dropOldestBeyondCap(Queue& q);
    void store(const Queue& q);
    void storeCounter(const Queue& q);
    nlohmann::json record(int value) const;
    void startTimer(float period);
    void send(Queue& q);
    std::vector<Part> split(Queue& q, size_t budget);
    size_t requestLineOverhead() const;
    void request(Queue& q, Part part);
    void saveLog(const std::string& type, const Part& part);
    void onNativeReply(const std::vector<std::string>& args);
    void readQueue(Queue& q, bool arrays);

    Queue single_{SINGLE, "Single", "Single_indext"};
    Queue reiteration_{REITERANTION, "Reiteration", "Reiteration_indext"};
    Queue player_{RESET, "Player", "Player_indext"};
    nlohmann::json sented_ = nlohmann::json::object();
    // Per Reiteration name: how many of its records have been removed, so a
    // reply can tell the records it carried from those filed after it.
    std::map<std::string, uint64_t> reiterationRemoved_;
    // Per Reiteration name: runs delivered that do not yet join the removed
    // head (an earlier run of the same name is still under way or failed).
    std::map<std::string, std::map<uint64_t, uint64_t>> reiterationDelivered_;

    timer timer_;
    float period_ = 0;
    std::string apiUrl_;
    std::optional<std::string> account_;
    std::string getmore_;
    std::string getmusic_;
    std::function<int64_t()> clock_;
    // Replies of requests made before the last init() or reset are ignored.
    unsigned requests_ = 0;
    unsigned loads_ = 0;
    bool droppedNoted_ = false;
    bool accountTooLongNoted_ = false;
};
