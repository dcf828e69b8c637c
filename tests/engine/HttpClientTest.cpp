/*
 * Tests the HTTP client from its text helpers up to real transfers. A request starts with get(),
 * but its callback runs only from poll(), on the calling thread, so every test here has to pump
 * the client. Status 0 means success, a positive status is the HTTP code, and a negative one is a
 * negated libcurl error. The transfer tests talk to a loopback server on its own thread and are
 * built only when VORNHOLD_HAVE_HTTPLIB is defined.
 */
#include "engine/HttpClient.h"

#include "engine/Console.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <stdexcept>

using eng::HttpClient;

// Encoding works byte by byte with upper-case hex, so one Chinese character in UTF-8 becomes three
// escapes. A space turns into %20, not a plus sign. The case with a zero byte passes its length,
// since a plain literal would stop at that byte.
TEST(HttpClient, PercentEncodeKeepsOnlyUnreserved) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"+&=/?#%", "%2B%26%3D%2F%3F%23%25"},
        {"{\"v\":1,\"t\":[2]}", "%7B%22v%22%3A1%2C%22t%22%3A%5B2%5D%7D"},
        {"中", "%E4%B8%AD"},
        {std::string("\0\xff\x7f", 3), "%00%FF%7F"},
        {"a b\nc", "a%20b%0Ac"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HttpClient::percentEncode(in), out) << in;
}

TEST(HttpClient, QueryStringEncodesKeysAndValuesInOrder) {
    // No pairs give an empty string. Otherwise pairs keep their order, and the joining = and &
    // stay bare while those inside a key or value are escaped.
    EXPECT_EQ(HttpClient::queryString({}), "");
    EXPECT_EQ(HttpClient::queryString({{"account", "123_abc"}, {"data", "{}"}, {"a b", "&"}}),
              "account=123_abc&data=%7B%7D&a%20b=%26");
}

// What a console line may show of an address, and where redirects may lead.
TEST(HttpClient, ConsoleLinesAndRedirectsKeepToTheSafeSide) {
    // The query, the fragment and any user name or password are left out. An @ counts as the end
    // of user details only before the path, so the one in /a@b stays.
    const std::pair<const char*, const char*> shown[] = {
        {"http://127.0.0.1:8080/game/log.php?account=1_abc&data=%7B%7D", "http://127.0.0.1:8080/game/log.php"},
        {"https://user:pw@logs.example/x#frag", "https://logs.example/x"},
        {"https://logs.example/a@b?c", "https://logs.example/a@b"},
        {"https://u@logs.example", "https://logs.example"},
        {"not a url?q", "not a url"},
    };
    for (const auto& [url, out] : shown) EXPECT_EQ(HttpClient::printable(url), out) << url;
    // A request that began on https may be redirected only to https, whatever the case of its
    // scheme; one that began on http may go to either.
    const std::pair<const char*, const char*> redirects[] = {
        {"https://logs.example/", "https"},
        {"HTTPS://logs.example/", "https"},
        {"http://127.0.0.1/", "http,https"},
    };
    for (const auto& [url, protocols] : redirects) EXPECT_STREQ(HttpClient::redirectProtocols(url), protocols) << url;
}

TEST(HttpClient, StartFailuresReportAtPollNotInGet) {
    struct Case {
        const char* url;
        int status;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1/file", -int(CURLE_UNSUPPORTED_PROTOCOL)},
        {"http://[not-an-address/", -int(CURLE_URL_MALFORMAT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpClient client;
        // Starts at a value neither case expects, so a callback that never ran cannot pass for a
        // result.
        int status = 1;
        int calls = 0;
        client.get(c.url, [&](int s, std::string body) {
            status = s;
            EXPECT_EQ(body, "");
            ++calls;
        });
        EXPECT_EQ(calls, 0);
        // No pause is needed because neither address gets as far as the network; the limit of 100
        // keeps a lost callback from hanging the test.
        for (int i = 0; i < 100 && calls == 0; ++i) client.poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(client.pending(), 0u);
    }
}

#ifdef VORNHOLD_HAVE_HTTPLIB
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A loopback server on an ephemeral port, serving from its own thread.
class HttpClientServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/created", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content("made", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("bad", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("account") + "|" + req.get_param_value("data"), "text/plain");
        });
        // Answers late, but lets the test end without waiting it out.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // At most 400 * 5 ms = 2 s, cut short once TearDown sets the flag. The flag is atomic
            // because it is written on the test's thread and read on the server's.
            for (int i = 0; i < 400 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        // Binding here, before the thread starts, makes the port number known to the test without
        // any handover between threads.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The listening thread needs a moment to come up; this waits about a second at most before
        // the check below fails the test.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        // Set before stop() and join(), so that a /slow handler still waiting can finish early
        // instead of holding up the join.
        stopping_ = true;
        server_.stop();
        // A std::thread destroyed while joinable ends the program. The check covers a SetUp that
        // failed before the thread was started.
        if (thread_.joinable()) thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Real network I/O: poll with short pauses, a bounded number of times.
    static void pollUntil(HttpClient& client, const std::function<bool()>& done) {
        // Gives up after at least 2500 * 2 ms = 5 s of pauses and reports nothing itself, so
        // callers must check the outcome afterwards.
        for (int i = 0; i < 2500 && !done(); ++i) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

struct Reply {
    int calls = 0;
    // No expected status has this value, so it marks a reply that has not arrived.
    int status = 12345;
    std::string body;
    HttpClient::Callback callback() {
        // Captures this, so the Reply must stay at the same address until its request is done.
        return [this](int s, std::string b) {
            ++calls;
            status = s;
            body = std::move(b);
        };
    }
};

// A port on which nothing listens: bound once for its number, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then reads back which it was.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

TEST_F(HttpClientServer, ReplyStatusFollowsTheHttpCode) {
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    // Both 200 and 201 are reported as 0, while other codes come through unchanged, and the 500
    // still delivers its body. No handler exists for /missing; its empty body means the body is
    // not compared.
    const Case cases[] = {
        {"/ok", 0, "hello"},
        {"/created", 0, "made"},
        {"/fail", 500, "bad"},
        {"/missing", 404, ""},
    };
    HttpClient client;
    // Sized up front: growing the vector later would move the replies away from the pointers their
    // callbacks hold.
    std::vector<Reply> replies(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) client.get(url(cases[i].path), replies[i].callback());
    // Nothing is called back before the first poll.
    for (const auto& r : replies) EXPECT_EQ(r.calls, 0);
    EXPECT_EQ(client.pending(), std::size(cases));

    pollUntil(client, [&] { return client.pending() == 0; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(replies[i].calls, 1);
        EXPECT_EQ(replies[i].status, cases[i].status);
        if (*cases[i].body) {
            EXPECT_EQ(replies[i].body, cases[i].body);
        }
    }
}

TEST_F(HttpClientServer, EncodedQueryArrivesIntact) {
    // Holds quotes, a space, &, = and a Chinese character. Left bare, the & would cut the value
    // short on the server, and the echo would not match.
    const std::string data = "{\"aid_1\":{\"t\":1700000000,\"v\":\"a b&c=d\"},\"x\":\"中\"}";
    HttpClient client;
    Reply r;
    client.get(url("/echo?" + HttpClient::queryString({{"account", "123_abcdefghijklmnopqr"}, {"data", data}})),
               r.callback());
    pollUntil(client, [&] { return r.calls > 0; });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "123_abcdefghijklmnopqr|" + data);
}

TEST_F(HttpClientServer, ConnectionRefusedIsATransportError) {
    HttpClient client;
    Reply r;
    eng::ConsoleCapture cap;
    client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/ok", r.callback());
    pollUntil(client, [&] { return r.calls > 0; });
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.status, -int(CURLE_COULDNT_CONNECT));
    EXPECT_EQ(r.body, "");
    EXPECT_FALSE(cap.lines().empty());
}

TEST_F(HttpClientServer, PlainRedirectsAreFollowedAndFailuresPrintNoQuery) {
    HttpClient client;
    Reply moved;
    client.get(url("/moved"), moved.callback());
    pollUntil(client, [&] { return moved.calls > 0; });
    EXPECT_EQ(moved.status, 0);
    EXPECT_EQ(moved.body, "hello");

    Reply refused;
    eng::ConsoleCapture cap;
    client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/log?account=secret-7&data=x", refused.callback());
    pollUntil(client, [&] { return refused.calls > 0; });
    ASSERT_FALSE(cap.lines().empty());
    for (const auto& line : cap.lines()) EXPECT_EQ(line.find("secret-7"), std::string::npos) << line;
    // The colon comes straight after the path, so the account and data were dropped from the line,
    // while the path is still there to find the request by.
    EXPECT_TRUE(cap.contains("/log: "));
}

TEST_F(HttpClientServer, SlowServerTimesOut) {
    HttpClient client;
    client.setTimeoutMs(100);
    EXPECT_EQ(client.timeoutMs(), 100);
    Reply r;
    auto start = std::chrono::steady_clock::now();
    client.get(url("/slow"), r.callback());
    pollUntil(client, [&] { return r.calls > 0; });
    EXPECT_EQ(r.status, -int(CURLE_OPERATION_TIMEDOUT));
    // Below the 2 s that /slow takes by itself, so waiting for the late answer cannot pass as a
    // timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

TEST_F(HttpClientServer, ThrowingCallbackDoesNotStopOthersAndCallbacksMayChain) {
    HttpClient client;
    eng::ConsoleCapture cap;
    Reply second;
    Reply chained;
    // The exception must be caught inside poll(), where its text goes to the console; otherwise it
    // would escape through pollUntil and end the test.
    client.get(url("/ok"), [](int, std::string) { throw std::runtime_error("reply handler broke"); });
    client.get(url("/ok"), [&](int s, std::string b) {
        second.callback()(s, std::move(b));
        // Starts a request while poll() is still delivering a reply, so the client must accept new
        // work in the middle of that.
        client.get(url("/created"), chained.callback());
    });
    pollUntil(client, [&] { return chained.calls > 0; });
    EXPECT_TRUE(cap.contains("http reply: reply handler broke"));
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(chained.calls, 1);
    EXPECT_EQ(chained.status, 0);
}

TEST_F(HttpClientServer, DestroyingTheClientDropsPendingRequestsSilently) {
    bool called = false;
    {
        HttpClient client;
        client.get(url("/slow"), [&](int, std::string) { called = true; });
        // One poll sets the transfer going, so the client is destroyed with a request open. The
        // flag lives outside the block and would catch a callback made by the destructor.
        client.poll();
        EXPECT_EQ(client.pending(), 1u);
    }
    EXPECT_FALSE(called);
}
#endif
