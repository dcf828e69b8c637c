/*
 * Runs GET requests as libcurl easy handles on one multi handle without waiting for the network.
 * get() only builds a Request and puts it in active_, or in failed_ when it could not start. One
 * poll() gathers the failed requests, moves the transfers, reports progress, takes finished
 * requests out of active_ and calls their callbacks last. A Request owns its easy handle and stays
 * at one heap address, because libcurl holds raw pointers to it.
 */
#include "engine/HttpClient.h"

#include "engine/Console.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool curlReady() {
    // The static runs curl_global_init once, ahead of the first multi handle; later clients reuse
    // its result.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

} // namespace

struct HttpClient::Request {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    Callback callback;
    // Read only for requests in failed_; a started one takes its status from libcurl's result.
    int failStatus = 0;
    // A reply larger than this is cut off as a transport error.
    size_t maxBody = kDefaultMaxBodyBytes;
    std::function<void(int64_t, int64_t)> progress;
    int64_t total = 0;
    int64_t reported = 0;

    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Request*>(user);
        size_t n = size * count;
        // Returning fewer bytes than were offered makes libcurl end the transfer with its write
        // error. With a cap of 10 and 8 bytes held, 4 more would make 12, so the request fails
        // with status -23.
        if (self->body.size() + n > self->maxBody) return 0;
        self->body.append(data, n);
        return n;
    }

    // Only notes the announced size: progress is reported at poll.
    static int onProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
        static_cast<Request*>(user)->total = int64_t(dltotal);
        // Any other value would abort the transfer.
        return 0;
    }
};

HttpClient::HttpClient() {
    if (curlReady()) multi_ = curl_multi_init();
    if (!multi_) Console::print("http: libcurl could not start; every request will fail");
}

// The order follows libcurl's rules: take each easy handle off the multi handle, free the easy
// handles by dropping their Requests, then free the multi handle.
HttpClient::~HttpClient() {
    for (auto& r : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
    active_.clear();
    failed_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

size_t HttpClient::pending() const { return active_.size() + failed_.size(); }

// Zero or a negative value brings back the default instead of switching the limit off.
void HttpClient::setTimeoutMs(long ms) { timeoutMs_ = ms > 0 ? ms : kDefaultTimeoutMs; }

void HttpClient::get(const std::string& url, Callback callback) { get(url, Options{}, std::move(callback)); }

void HttpClient::get(const std::string& url, const Options& options, Callback callback) {
    auto req = std::make_unique<Request>();
    req->url = url;
    req->callback = std::move(callback);
    // Without a multi handle no easy handle is made, so the request takes the failure path below
    // and its callback still comes, at the next poll, with status -2.
    req->easy = multi_ ? curl_easy_init() : nullptr;
    if (!req->easy) {
        req->failStatus = -int(CURLE_FAILED_INIT);
        failed_.push_back(std::move(req));
        return;
    }
    CURL* e = req->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Keeps libcurl to web addresses; another scheme, such as file, fails as a transport error.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols(url));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
    // Signals would reach the game's own handlers; curl must not use them.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vornhold/" VORNHOLD_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, req.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, req.get());
    // The request's own limit wins over the client's: with 3000 here and no connect limit, both
    // become 3000.
    const long timeout = options.timeoutMs > 0 ? options.timeoutMs : timeoutMs_;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs > 0 ? options.connectTimeoutMs : timeout);
    if (options.stallSeconds > 0) {
        // libcurl takes a limit of 0 as no check at all, so at least 1 byte a second is asked for.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options.lowSpeedBytesPerSecond));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    }
    // The redirect reply itself then ends the request, so a 302 reaches the callback as status
    // 302.
    if (!options.followRedirects) curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    req->maxBody = options.maxBodyBytes;
    if (options.progress) {
        req->progress = options.progress;
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Request::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, req.get());
        // libcurl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    }
    CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    if (mc != CURLM_OK) {
        Console::print("http: cannot start " + printable(url) + ": " + curl_multi_strerror(mc));
        req->failStatus = -int(CURLE_FAILED_INIT);
        failed_.push_back(std::move(req));
        return;
    }
    active_.push_back(std::move(req));
}

void HttpClient::poll() {
    struct Done {
        Callback callback;
        int status;
        std::string body;
    };
    std::vector<Done> done;
    // These requests never joined the multi handle, so they need no removal before failed_ is
    // cleared.
    for (auto& r : failed_) done.push_back({std::move(r->callback), r->failStatus, ""});
    failed_.clear();

    if (multi_ && !active_.empty()) {
        auto* m = static_cast<CURLM*>(multi_);
        int running = 0;
        CURLMcode mc = curl_multi_perform(m, &running);
        if (mc != CURLM_OK) Console::print(std::string("http: ") + curl_multi_strerror(mc));
        // Runs before finished requests leave active_, so the last bytes of a body are reported
        // ahead of its final callback.
        reportProgress();
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and result are copied out first, because removing the handle makes msg
            // invalid.
            CURL* e = msg->easy_handle;
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(m, e);
            auto it = std::find_if(active_.begin(), active_.end(), [e](const auto& r) { return r->easy == e; });
            if (it == active_.end()) continue;
            // Owning the request here keeps the easy handle alive for curl_easy_getinfo; it is
            // freed at the end of this round.
            std::unique_ptr<Request> req = std::move(*it);
            active_.erase(it);
            int status;
            if (result != CURLE_OK) {
                status = -int(result);
                // Drops a partly received body, so that a failed transfer reports an empty one.
                req->body.clear();
                Console::print("http: " + printable(req->url) + ": " + curl_easy_strerror(result));
            } else {
                long code = 0;
                curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
                // A 204 becomes 0, while a 404 stays 404.
                status = code >= 200 && code < 300 ? 0 : int(code);
            }
            done.push_back({std::move(req->callback), status, std::move(req->body)});
        }
    }

    // Called only once the client's own lists are settled, so a callback
    // may start new requests.
    for (auto& d : done) {
        if (!d.callback) continue;
        Console::guarded("http reply", [&] { d.callback(d.status, std::move(d.body)); });
    }
}

void HttpClient::reportProgress() {
    // A copy of what to report: a progress callback may start new requests.
    std::vector<std::pair<std::function<void(int64_t, int64_t)>, std::pair<int64_t, int64_t>>> due;
    for (auto& r : active_) {
        // Skips a request whose body has not grown since its last report, so a stalled transfer
        // stays quiet.
        if (!r->progress || int64_t(r->body.size()) == r->reported) continue;
        r->reported = int64_t(r->body.size());
        due.push_back({r->progress, {r->reported, r->total}});
    }
    for (auto& [fn, p] : due) Console::guarded("http progress", [&] { fn(p.first, p.second); });
}

std::string HttpClient::printable(const std::string& url) { return withoutUserinfo(url.substr(0, url.find_first_of("?#"))); }

std::string HttpClient::withoutUserinfo(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    const size_t at = url.rfind('@', end);
    if (at == std::string::npos || at < start) return url;
    return url.substr(0, start) + url.substr(at + 1);
}

const char* HttpClient::redirectProtocols(const std::string& url) {
    const bool https = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) == b;
                       });
    return https ? "https" : "http,https";
}

std::string HttpClient::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type keeps c >> 4 between 0 and 15 for bytes above 0x7f: the UTF-8 bytes C3 A9
    // become "%C3%A9".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

std::string HttpClient::queryString(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        // Even an empty first pair leaves "=" in out, so this test is true for the first pair
        // only.
        if (!out.empty()) out.push_back('&');
        out += percentEncode(key) + "=" + percentEncode(value);
    }
    return out;
}

} // namespace eng
