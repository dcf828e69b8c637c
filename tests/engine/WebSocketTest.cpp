#include "engine/WebSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using eng::WebSocket;

TEST(WebSocket, AcceptKeyOfTheProtocolsExample) {
    EXPECT_EQ(WebSocket::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

namespace {

// A one-connection WebSocket server on a loopback port, in its own thread.
class LoopbackServer {
public:
    enum class Mode { Echo, BadAccept };

    explicit LoopbackServer(Mode mode) : mode_(mode) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        ::listen(listen_, 1);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (thread_.joinable()) thread_.join();
    }

    int port = 0;
    std::atomic<bool> sawClientMask{true};
    std::string received;  // what the client sent, unmasked

private:
    void serve() {
        timeval tv{2, 0};
        int c = accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string in;
        char buf[4096];
        while (in.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(c);
            in.append(buf, size_t(n));
        }
        auto k = in.find("Sec-WebSocket-Key: ");
        std::string key = in.substr(k + 19, in.find("\r\n", k) - k - 19);
        std::string accept = mode_ == Mode::Echo ? WebSocket::acceptFor(key) : "wrong";
        std::string reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Accept: " + accept + "\r\n\r\n";
        // A ping and a first text come at once with the handshake.
        reply += std::string("\x89\x02hi", 4);
        reply += std::string("\x81\x05hello", 7);
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        in.erase(0, in.find("\r\n\r\n") + 4);
        // Read one masked text frame, answer it, then close.
        for (;;) {
            while (in.size() >= 6) {
                uint8_t b0 = uint8_t(in[0]), b1 = uint8_t(in[1]);
                size_t len = b1 & 0x7f;
                if (!(b1 & 0x80)) sawClientMask = false;
                if (in.size() < 6 + len) break;
                std::string p = in.substr(6, len);
                for (size_t i = 0; i < p.size(); ++i) p[i] = char(p[i] ^ in[2 + i % 4]);
                in.erase(0, 6 + len);
                if ((b0 & 0x0f) == 0x1) {
                    received = p;
                    std::string out = std::string("\x81", 1) + char(p.size() + 4) + "got " + p;
                    out += std::string("\x88\x00", 2);
                    send(c, out.data(), out.size(), MSG_NOSIGNAL);
                    ::close(c);
                    return;
                }
            }
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, size_t(n));
        }
        ::close(c);
    }

    Mode mode_;
    int listen_ = -1;
    std::thread thread_;
};

struct Events {
    std::vector<std::string> log;
    void attach(WebSocket& ws) {
        ws.onOpen = [this](const std::string& e) { log.push_back("open " + e); };
        ws.onMessage = [this](const std::string& t) { log.push_back("msg " + t); };
        ws.onClose = [this](const std::string& e) { log.push_back("close " + e); };
        ws.onError = [this](const std::string& e) { log.push_back("error " + e); };
    }
};

void pollUntil(WebSocket& ws, const std::function<bool()>& done) {
    for (int i = 0; i < 2500 && !done(); ++i) {
        ws.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

TEST(WebSocket, OpensSendsReceivesAndClosesAgainstALoopbackServer) {
    LoopbackServer server(LoopbackServer::Mode::Echo);
    auto ws = WebSocket::connect("127.0.0.1", server.port, "/");
    Events ev;
    ev.attach(*ws);
    EXPECT_FALSE(ws->send("too early"));
    pollUntil(*ws, [&] { return ev.log.size() >= 2; });
    ASSERT_GE(ev.log.size(), 2u);
    EXPECT_EQ(ev.log[0], "open open");
    EXPECT_EQ(ev.log[1], "msg hello");
    EXPECT_TRUE(ws->send("[1] line"));
    pollUntil(*ws, [&] { return ev.log.size() >= 4; });
    ASSERT_EQ(ev.log.size(), 4u);
    EXPECT_EQ(ev.log[2], "msg got [1] line");
    EXPECT_EQ(ev.log[3], "close closed by peer");
    EXPECT_FALSE(ws->isOpen());
    EXPECT_FALSE(ws->send("after"));
    EXPECT_TRUE(server.sawClientMask);
}

TEST(WebSocket, RefusesAWrongHandshakeAForeignHostAndAClosedPort) {
    {
        LoopbackServer server(LoopbackServer::Mode::BadAccept);
        auto ws = WebSocket::connect("127.0.0.1", server.port, "/");
        Events ev;
        ev.attach(*ws);
        pollUntil(*ws, [&] { return !ev.log.empty(); });
        EXPECT_EQ(ev.log, std::vector<std::string>{"error handshake refused"});
    }
    {
        auto ws = WebSocket::connect("192.0.2.1", 8001, "/");
        Events ev;
        ev.attach(*ws);
        ws->poll();
        ASSERT_EQ(ev.log.size(), 1u);
        EXPECT_NE(ev.log[0].find("only the loopback address"), std::string::npos);
    }
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        int port = ntohs(a.sin_port);
        ::close(fd);
        auto ws = WebSocket::connect("127.0.0.1", port, "/");
        Events ev;
        ev.attach(*ws);
        pollUntil(*ws, [&] { return !ev.log.empty(); });
        ASSERT_EQ(ev.log.size(), 1u);
        EXPECT_EQ(ev.log[0].rfind("error connect", 0), 0u) << ev.log[0];
    }
}
