/*
 * Runs the WebSocket client against a small server made of raw sockets, so each test decides which
 * bytes the peer sends. The server starts its own thread in its constructor, reads the handshake
 * request and then follows the script its mode picks. The client runs in the test thread and moves
 * on as the test calls poll(), whose callbacks add lines to a log the tests compare. The two
 * threads meet through the socket, two atomics and one list of texts under a mutex. The server is
 * declared before the client, so the client is destroyed first and its hang-up lets the server
 * thread end before it is joined.
 */
#include "engine/WebSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <string>
#include <thread>

using eng::WebSocket;

// The loopback server builds its reply with this same function, so a wrong result would agree with
// itself on both ends. This fixed pair catches that.
TEST(WebSocket, AcceptKeyOfTheProtocolsExample) {
    EXPECT_EQ(WebSocket::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

namespace {

// A one-connection WebSocket server on a loopback port, in its own thread.
class LoopbackServer {
public:
    // Sink: keeps every text the client sends, answers nothing.
    enum class Mode { Echo, BadAccept, HugeHandshake, Frames, Sink };

    // Frames: after the handshake the server sends `frames` as they are and
    // then waits for the client to hang up.
    explicit LoopbackServer(Mode mode, std::string frames = {}) : mode_(mode), frames_(std::move(frames)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the zeroed address is 0, so the kernel picks a free one. getsockname() then
        // reads back which, and the tests connect to that.
        bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        ::listen(listen_, 1);
        // Started only once the socket listens: a client that connects right after the constructor
        // waits in the backlog, even if the thread has not reached accept() yet.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // On Linux this wakes an accept() that is still blocked, so a test that never connected
        // can join the thread. A connection already accepted is not touched by it and ends by the
        // client's hang-up or by the timeouts in serve().
        shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (thread_.joinable()) thread_.join();
    }

    int port = 0;
    // Starts true and is only ever cleared, by a frame without the mask bit in the Echo script. It
    // stays true when no frame came at all, so the test also has to see its text answered.
    std::atomic<bool> sawClientMask{true};
    std::atomic<size_t> pushed{0};  // HugeHandshake: bytes the client let in
    std::string received;  // what the client sent, unmasked
    // Sink: the texts so far.
    std::vector<std::string> texts() {
        // Returns a copy made under the lock, so the caller compares a stable list while the
        // server thread goes on adding.
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    // Body of the server thread: one connection, one request, then the script of the mode. Each
    // way out after accept() closes the connection first.
    void serve() {
        timeval tv{2, 0};
        int c = accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        // A recv() gives up after two seconds without data, so a client that stays connected but
        // silent cannot hold up the join in the destructor.
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string in;
        char buf[4096];
        // The request may come in several pieces; the blank line marks its end. A client that
        // leaves before that ends the thread.
        while (in.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return (void)::close(c);
            in.append(buf, size_t(n));
        }
        auto k = in.find("Sec-WebSocket-Key: ");
        // 19 is the length of the header name with its colon and space, so the key runs from there
        // to the end of its line.
        std::string key = in.substr(k + 19, in.find("\r\n", k) - k - 19);
        std::string accept = mode_ == Mode::BadAccept ? "wrong" : WebSocket::acceptFor(key);
        // The closing blank line is left out here, so that HugeHandshake can go on adding header
        // lines; the other modes add it below.
        std::string head = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Accept: " + accept + "\r\n";
        if (mode_ == Mode::HugeHandshake) {
            // Header lines without end, until the client stops reading.
            send(c, head.data(), head.size(), MSG_NOSIGNAL);
            const std::string filler = "X-Filler: " + std::string(1000, 'a') + "\r\n";
            // A client that stops reading without closing would block send() once the buffers are
            // full. With this timeout send() fails after a second and the loop ends.
            timeval wait{1, 0};
            setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
            // Stops at 64 MiB, well past the 16 MiB the test allows, so a client that reads on
            // without limit fails the test instead of keeping it running.
            while (pushed < (size_t(64) << 20)) {
                // MSG_NOSIGNAL turns a write to a connection the client has closed into an error
                // return. Without it SIGPIPE would end the whole test process.
                ssize_t n = send(c, filler.data(), filler.size(), MSG_NOSIGNAL);
                if (n <= 0) break;
                pushed += size_t(n);
            }
            return (void)::close(c);
        }
        std::string reply = head + "\r\n";
        if (mode_ == Mode::Sink) {
            send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            // Bytes behind the request's blank line already belong to frames and are kept.
            in.erase(0, in.find("\r\n\r\n") + 4);
            for (;;) {
                // Masked client frames, short or 16-bit lengths.
                while (in.size() >= 2) {
                    // The low seven bits are the length itself, or 126 when the next two bytes
                    // hold it.
                    const size_t code = uint8_t(in[1]) & 0x7f;
                    // Two fixed bytes, two more for a 16-bit length, and the four-byte mask: 6 or
                    // 8 in all.
                    const size_t head = code == 126 ? 8 : 6;
                    if (in.size() < head) break;
                    // High byte first: 0x01 0x2c gives 1 * 256 + 44 = 300.
                    const size_t len = code == 126 ? (size_t(uint8_t(in[2])) << 8 | uint8_t(in[3])) : code;
                    // A frame that is not complete stays in the buffer until the next recv()
                    // brings the rest.
                    if (in.size() < head + len) break;
                    std::string p = in.substr(head, len);
                    // The mask is the last four bytes of the header and repeats over the payload;
                    // XOR with it restores the text.
                    for (size_t i = 0; i < p.size(); ++i) p[i] = char(p[i] ^ in[head - 4 + i % 4]);
                    // The low four bits are the opcode, 1 for text. Other frames are taken out of
                    // the buffer but not kept.
                    const bool text = (uint8_t(in[0]) & 0x0f) == 0x1;
                    in.erase(0, head + len);
                    if (text) {
                        std::lock_guard<std::mutex> lock(mutex_);
                        texts_.push_back(p);
                    }
                }
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, size_t(n));
            }
            return (void)::close(c);
        }
        if (mode_ == Mode::Frames) {
            reply += frames_;
            send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            // What the client sends is thrown away. Reading on keeps the connection up, so an end
            // the client reports soon after the frames is its own decision and not the server's
            // close.
            while (recv(c, buf, sizeof buf, 0) > 0) {
            }
            return (void)::close(c);
        }
        // A ping and a first text come at once with the handshake.
        reply += std::string("\x89\x02hi", 4);
        // The second byte is the payload length, and the count 7 covers the two header bytes and
        // the five letters.
        reply += std::string("\x81\x05hello", 7);
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        in.erase(0, in.find("\r\n\r\n") + 4);
        // Read one masked text frame, answer it, then close.
        for (;;) {
            // Six bytes are the smallest masked frame: two of header, four of mask, no payload.
            // This script reads short lengths only.
            while (in.size() >= 6) {
                uint8_t b0 = uint8_t(in[0]), b1 = uint8_t(in[1]);
                size_t len = b1 & 0x7f;
                if (!(b1 & 0x80)) sawClientMask = false;
                if (in.size() < 6 + len) break;
                std::string p = in.substr(6, len);
                for (size_t i = 0; i < p.size(); ++i) p[i] = char(p[i] ^ in[2 + i % 4]);
                in.erase(0, 6 + len);
                // Other frames, such as a pong for the ping above, are unmasked and dropped, and
                // the loop waits on for the text.
                if ((b0 & 0x0f) == 0x1) {
                    received = p;
                    // The length counts the four bytes of "got " as well: "[1] line" has 8, so the
                    // byte is 12. One byte serves up to 125, which is a text of 121.
                    std::string out = std::string("\x81", 1) + char(p.size() + 4) + "got " + p;
                    // A close frame without payload. The count is passed because the zero byte
                    // would otherwise end the string early. It leaves in one send with the answer,
                    // so the client has to deliver the message before the close.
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
    std::string frames_;
    // Guards texts_, which the server thread fills while the test thread reads it.
    std::mutex mutex_;
    std::vector<std::string> texts_;
    int listen_ = -1;
    std::thread thread_;
};

// Writes each callback as one line, its kind and then its text, so one comparison covers both
// order and content. The handlers hold a pointer to this object, so it has to live as long as the
// socket is polled.
struct Events {
    std::vector<std::string> log;
    void attach(WebSocket& ws) {
        ws.onOpen = [this](const std::string& e) { log.push_back("open " + e); };
        ws.onMessage = [this](const std::string& t) { log.push_back("msg " + t); };
        ws.onClose = [this](const std::string& e) { log.push_back("close " + e); };
        ws.onError = [this](const std::string& e) { log.push_back("error " + e); };
    }
};

// Drives the client until the condition holds, for at most 2500 rounds of 2 ms, about five
// seconds. It returns without a word when the time is up, so callers assert the condition
// themselves afterwards.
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
    // No poll has run yet, so the handshake is not done and the message is refused, not kept for
    // later.
    EXPECT_FALSE(ws->send("too early"));
    pollUntil(*ws, [&] { return ev.log.size() >= 2; });
    ASSERT_GE(ev.log.size(), 2u);
    EXPECT_EQ(ev.log[0], "open open");
    EXPECT_EQ(ev.log[1], "msg hello");
    EXPECT_TRUE(ws->send("[1] line"));
    pollUntil(*ws, [&] { return ev.log.size() >= 4; });
    // Exactly four lines: the ping sent with the handshake never reaches the callbacks.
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
        ASSERT_EQ(ev.log.size(), 1u);
        // rfind with position 0 looks at the start only, so this is a test for the prefix.
        EXPECT_EQ(ev.log[0].rfind("error handshake refused", 0), 0u) << ev.log[0];
    }
    {
        auto ws = WebSocket::connect("192.0.2.1", 8001, "/");
        Events ev;
        ev.attach(*ws);
        // The handlers are attached after connect() has returned, so the refusal has to wait for
        // poll() to be seen; one poll is enough.
        ws->poll();
        ASSERT_EQ(ev.log.size(), 1u);
        EXPECT_NE(ev.log[0].find("only the loopback address"), std::string::npos);
    }
    {
        // Takes a free port from the kernel and gives it back without ever listening, which leaves
        // a port number that refuses connections.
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

// A text frame from the server (unmasked), with the length in the short,
// 16-bit or 64-bit form.
std::string serverFrame(uint8_t first, const std::string& payload) {
    // The first byte carries the final-fragment bit, the reserved bits and the opcode together:
    // 0x81 is a whole text, 0x01 the first part of one, 0x80 its last part and 0x82 binary.
    std::string f(1, char(first));
    const size_t n = payload.size();
    if (n < 126) {
        f += char(n);
    } else if (n < 65536) {
        f += char(126);
        f += char(n >> 8), f += char(n & 0xff);
    } else {
        f += char(127);
        // Eight bytes, highest first: 1048577 becomes 00 00 00 00 00 10 00 01.
        for (int i = 7; i >= 0; --i) f += char((uint64_t(n) >> (8 * i)) & 0xff);
    }
    return f + payload;
}

// What a peer may send that is no command: every case ends with only the
// messages that are good text delivered, and the bad ones either read past
// (binary) or ending the connection with an error; text that is not UTF-8
// always ends it as such.
TEST(WebSocket, TakesOnlyWholeUtf8TextWithinItsCaps) {
    // `log` holds the lines expected first. A bare "error" as its entry accepts any error or
    // close; other entries have to match in full.
    struct Case {
        const char* what;
        std::string frames;
        std::vector<std::string> log;
    };
    const std::string notUtf8 = "error message: text is not UTF-8";
    // A "late" text behind a bad frame shows whether the connection really ended there. 0xc0 0xaf
    // is "/" spelled in two bytes, 0xc1 sets a reserved bit on a whole text, and the last case is
    // one byte over 1 MiB.
    const Case cases[] = {
        {"binary is read past", serverFrame(0x82, "run x") + serverFrame(0x81, "ok"), {"open open", "msg ok"}},
        {"fragmented text is joined", serverFrame(0x01, "he") + serverFrame(0x80, "llo"), {"open open", "msg hello"}},
        {"Chinese text", serverFrame(0x81, "中文"), {"open open", "msg 中文"}},
        {"invalid UTF-8", serverFrame(0x81, "\xc3\x28") + serverFrame(0x81, "late"), {"open open", notUtf8}},
        {"overlong UTF-8", serverFrame(0x81, "\xc0\xaf"), {"open open", notUtf8}},
        {"UTF-8 cut short at the end", serverFrame(0x81, "ok\xe4\xb8") + serverFrame(0x81, "late"),
         {"open open", notUtf8}},
        {"invalid UTF-8 in a later fragment",
         serverFrame(0x01, "he") + serverFrame(0x80, "l\xff") + serverFrame(0x81, "late"),
         {"open open", notUtf8}},
        {"a code point past U+10FFFF", serverFrame(0x81, "\xf4\x90\x80\x80") + serverFrame(0x81, "late"),
         {"open open", notUtf8}},
        {"a surrogate", serverFrame(0x81, "\xed\xa0\x80") + serverFrame(0x81, "late"), {"open open", notUtf8}},
        {"a reserved bit", serverFrame(0xc1, "ok") + serverFrame(0x81, "late"), {"open open", "error"}},
        {"too long", serverFrame(0x81, std::string((1 << 20) + 1, 'a')), {"open open", "error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(LoopbackServer::Mode::Frames, c.frames);
        auto ws = WebSocket::connect("127.0.0.1", server.port, "/");
        Events ev;
        ev.attach(*ws);
        pollUntil(*ws, [&] {
            return ev.log.size() >= c.log.size() && (c.log.back().rfind("error", 0) != 0 || !ws->isOpen());
        });
        // Further polls give a message that should not come the chance to show up before the log
        // is checked.
        for (int i = 0; i < 20; ++i) ws->poll();
        ASSERT_GE(ev.log.size(), c.log.size());
        for (size_t i = 0; i < c.log.size(); ++i) {
            if (c.log[i].rfind("error ", 0) == 0) {
                EXPECT_EQ(ev.log[i], c.log[i]);
            } else if (c.log[i] == "error") {
                EXPECT_TRUE(ev.log[i].rfind("error", 0) == 0 || ev.log[i].rfind("close", 0) == 0) << ev.log[i];
            } else {
                EXPECT_EQ(ev.log[i], c.log[i]);
            }
        }
        for (const auto& line : ev.log) EXPECT_EQ(line.find("late"), std::string::npos) << line;
        if (c.log.back().rfind("error", 0) == 0) {
            EXPECT_FALSE(ws->isOpen());
        }
    }
}

// A handshake reply that never ends is cut off at its cap while it is read,
// not after everything the peer pushed was taken in.
TEST(WebSocket, AnEndlessHandshakeIsCutOffWhileReading) {
    LoopbackServer server(LoopbackServer::Mode::HugeHandshake);
    auto ws = WebSocket::connect("127.0.0.1", server.port, "/");
    Events ev;
    ev.attach(*ws);
    pollUntil(*ws, [&] { return !ev.log.empty(); });
    ASSERT_EQ(ev.log.size(), 1u);
    EXPECT_EQ(ev.log[0].rfind("error", 0), 0u) << ev.log[0];
    // Closes the client's end, so the server's send() fails and its count stops growing.
    ws.reset();
    // The count is what send() accepted, which includes bytes still in the kernel's buffers, so
    // the limit leaves generous room above what the client itself read.
    EXPECT_LT(server.pushed.load(), size_t(16) << 20) << "the client kept reading a handshake far past its cap";
}

// Messages go out in order however many are queued, and a peer slower than
// the sender costs a bounded queue: what does not fit is refused, and the
// peer is told how many went missing before the next message that fits.
TEST(WebSocket, QueuedMessagesGoOutInOrderWithinABoundedQueue) {
    LoopbackServer server(LoopbackServer::Mode::Sink);
    auto ws = WebSocket::connect("127.0.0.1", server.port, "/");
    Events ev;
    ev.attach(*ws);
    pollUntil(*ws, [&] { return ws->isOpen(); });
    ASSERT_TRUE(ws->isOpen());

    // A few at a time, and then a burst with no poll between.
    std::vector<std::string> want;
    for (int i = 0; i < 40; ++i) {
        want.push_back("[" + std::to_string(i) + "] " + std::string(size_t(i), 'x'));
        ASSERT_TRUE(ws->send(want.back()));
        // Polls at 0, 8, 16, 24 and 32, so messages pile up in between and the last seven are
        // still queued when the loop ends.
        if (i % 8 == 0) ws->poll();
    }
    pollUntil(*ws, [&] { return server.texts().size() >= want.size(); });
    EXPECT_EQ(server.texts(), want);

    const size_t cap = WebSocket::kMaxQueuedMessages;
    size_t refused = 0;
    // The queue is empty at this point, since all earlier texts have arrived. With no poll in the
    // loop nothing leaves it: the first `cap` sends are taken and the last 10 refused.
    for (size_t i = 0; i < cap + 10; ++i) {
        const std::string line = "burst " + std::to_string(i);
        if (ws->send(line)) want.push_back(line);
        else ++refused;
    }
    EXPECT_EQ(refused, 10u);
    pollUntil(*ws, [&] { return server.texts().size() >= want.size(); });
    // The notice about the lost messages goes out ahead of the next one accepted, so this send
    // puts two texts on the wire.
    ASSERT_TRUE(ws->send("after"));
    want.push_back("10 messages were dropped: they came faster than the connection took them");
    want.push_back("after");
    pollUntil(*ws, [&] { return server.texts().size() >= want.size(); });
    EXPECT_EQ(server.texts(), want);
    EXPECT_TRUE(ws->isOpen());
    // Dropping messages is neither an error nor a close: the log still holds the opening alone.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"open open"}));
}
