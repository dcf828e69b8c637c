#pragma once
// HTTP GET over libcurl's multi interface, driven from the main loop: the
// director calls poll() once per frame and finished requests report there.
// No thread of ours is involved and a callback never runs inside get().
//
// - The callback's status is 0 when the transfer finished with an HTTP 2xx
//   reply; the HTTP code (e.g. 404, 500) for any other reply; and minus the
//   libcurl error code for a transport failure (-7 connection refused,
//   -28 time-out, -6 unknown host, -3 malformed address, ...).
// - The body is whatever the server sent, also for a non-2xx reply; empty
//   for a transport failure.
// - Callbacks run under Console::guarded and may start new requests.
// - Destroying the client drops pending requests without calling them back.
// - Redirects are followed (at most 5), but a request made over https never
//   follows one to plain http.
// - Console lines show an address without its query, fragment or user info:
//   those may carry an account or records.
// - A request may carry its own Options: time-outs, a low-speed limit, no
//   redirects, a body cap, and a progress callback that runs at poll (never
//   inside libcurl) whenever more of the body has arrived.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class HttpClient {
public:
    using Callback = std::function<void(int status, std::string body)>;

    static constexpr long kDefaultTimeoutMs = 10000;
    static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;

    struct Options {
        // Whole request; 0 takes the client's time-out.
        long timeoutMs = 0;
        // Connecting only; 0 takes the whole-request time-out.
        long connectTimeoutMs = 0;
        // A transfer that moves fewer than lowSpeedBytesPerSecond bytes a
        // second for this many seconds on end fails (0: no limit).
        long stallSeconds = 0;
        long lowSpeedBytesPerSecond = 1;
        bool followRedirects = true;
        // A longer body fails the request as a transport error.
        size_t maxBodyBytes = kDefaultMaxBodyBytes;
        // Bytes of the body so far and the size the server announced (0 when unknown).
        std::function<void(int64_t received, int64_t total)> progress;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game uses.
    static HttpClient& shared();

    void get(const std::string& url, Callback callback);
    void get(const std::string& url, const Options& options, Callback callback);
    // Moves transfers along and reports the finished ones.
    void poll();
    size_t pending() const;

    // Whole-request limit, connecting included; applies to later requests.
    void setTimeoutMs(long ms);
    long timeoutMs() const { return timeoutMs_; }

    // RFC 3986: unreserved characters (A-Z a-z 0-9 - . _ ~) stay, every
    // other byte becomes %XX with upper-case hex.
    static std::string percentEncode(const std::string& text);
    // "k1=v1&k2=v2" with keys and values percent-encoded, in the given order.
    static std::string queryString(const std::vector<std::pair<std::string, std::string>>& params);
    // The address as console lines show it: scheme, host, port and path.
    static std::string printable(const std::string& url);
    // The address with any user and password before its host cut out.
    static std::string withoutUserinfo(const std::string& url);
    // The schemes a redirect of a request to `url` may lead to.
    static const char* redirectProtocols(const std::string& url);

private:
    struct Request;
    void reportProgress();

    void* multi_ = nullptr;
    long timeoutMs_ = kDefaultTimeoutMs;
    std::vector<std::unique_ptr<Request>> active_;
    // Requests that could not even start report at the next poll.
    std::vector<std::unique_ptr<Request>> failed_;
};

} // namespace eng
