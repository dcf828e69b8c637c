#include "engine/WebSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace eng {

namespace {

std::array<uint8_t, 20> sha1(const std::string& text) {
    uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string m = text;
    const uint64_t bits = uint64_t(text.size()) * 8;
    m += char(0x80);
    while (m.size() % 64 != 56) m += char(0);
    for (int i = 7; i >= 0; --i) m += char((bits >> (i * 8)) & 0xff);
    auto rol = [](uint32_t v, int n) { return (v << n) | (v >> (32 - n)); };
    for (size_t off = 0; off < m.size(); off += 64) {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(uint8_t(m[off + 4 * i])) << 24 | uint32_t(uint8_t(m[off + 4 * i + 1])) << 16 |
                   uint32_t(uint8_t(m[off + 4 * i + 2])) << 8 | uint32_t(uint8_t(m[off + 4 * i + 3]));
        for (int i = 16; i < 80; ++i) w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f, k;
            if (i < 20) f = (b & c) | (~b & d), k = 0x5A827999;
            else if (i < 40) f = b ^ c ^ d, k = 0x6ED9EBA1;
            else if (i < 60) f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
            else f = b ^ c ^ d, k = 0xCA62C1D6;
            uint32_t t = rol(a, 5) + f + e + k + w[i];
            e = d, d = c, c = rol(b, 30), b = a, a = t;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
    }
    std::array<uint8_t, 20> out{};
    for (int i = 0; i < 20; ++i) out[i] = uint8_t(h[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

std::string base64(const uint8_t* p, size_t n) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < n; i += 3) {
        uint32_t v = uint32_t(p[i]) << 16 | (i + 1 < n ? uint32_t(p[i + 1]) << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < n ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < n ? abc[v & 63] : '=';
    }
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Longest message taken from the peer.
constexpr uint64_t kMaxMessage = 1 << 20;

class TcpWebSocket : public WebSocket {
public:
    TcpWebSocket(std::string host, int port, std::string path) : host_(std::move(host)), port_(port), path_(std::move(path)) {}
    ~TcpWebSocket() override {
        if (fd_ >= 0) ::close(fd_);
    }

    bool isOpen() const override { return state_ == State::Open; }

    bool send(const std::string& text) override {
        if (state_ != State::Open) return false;
        frame(0x1, text);
        flush();
        return true;
    }

    void poll() override {
        if (state_ == State::Idle) start();
        if (state_ == State::Connecting) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 0) <= 0) return;
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err) return fail(std::string("connect: ") + strerror(err));
            state_ = State::Handshake;
            flush();
        }
        if (state_ == State::Closed) return;
        flush();
        if (!receive()) return;
        if (state_ == State::Handshake && !handshake()) return;
        if (state_ == State::Open) frames();
    }

private:
    enum class State { Idle, Connecting, Handshake, Open, Closed };

    void fail(const std::string& why) {
        state_ = State::Closed;
        if (fd_ >= 0) ::close(fd_), fd_ = -1;
        if (onError) onError(why);
    }

    void closed(const std::string& why) {
        state_ = State::Closed;
        if (fd_ >= 0) ::close(fd_), fd_ = -1;
        if (onClose) onClose(why);
    }

    void start() {
        in_addr_t addr;
        if (host_ == "127.0.0.1" || host_ == "localhost") addr = htonl(INADDR_LOOPBACK);
        else return fail("refused host " + host_ + ": only the loopback address is taken");
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return fail(std::string("socket: ") + strerror(errno));
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(uint16_t(port_));
        sa.sin_addr.s_addr = addr;
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0 && errno != EINPROGRESS)
            return fail(std::string("connect: ") + strerror(errno));
        std::random_device rd;
        uint8_t nonce[16];
        for (auto& b : nonce) b = uint8_t(rd());
        key_ = base64(nonce, 16);
        out_ = "GET " + path_ + " HTTP/1.1\r\nHost: " + host_ + ":" + std::to_string(port_) +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
               "\r\nSec-WebSocket-Version: 13\r\n\r\n";
        state_ = State::Connecting;
    }

    void flush() {
        if (state_ != State::Handshake && state_ != State::Open) return;
        while (!out_.empty()) {
            ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                return fail(std::string("send: ") + strerror(errno));
            }
            out_.erase(0, size_t(n));
        }
    }

    // False once the socket is gone.
    bool receive() {
        char buf[4096];
        for (;;) {
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                in_.append(buf, size_t(n));
                continue;
            }
            if (n == 0) {
                // Frames that came with the end still count.
                if (state_ == State::Open) frames();
                if (state_ != State::Closed) closed("connection closed");
                return false;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            fail(std::string("recv: ") + strerror(errno));
            return false;
        }
    }

    bool handshake() {
        auto end = in_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (in_.size() > 16384) fail("handshake too long");
            return false;
        }
        std::string head = lower(in_.substr(0, end + 2));
        in_.erase(0, end + 4);
        const std::string accept = lower(acceptFor(key_));
        if (head.rfind("http/1.1 101", 0) != 0 || head.find("\r\nupgrade: websocket\r\n") == std::string::npos ||
            head.find("\r\nsec-websocket-accept: " + accept + "\r\n") == std::string::npos) {
            fail("handshake refused");
            return false;
        }
        state_ = State::Open;
        if (onOpen) onOpen("open");
        return state_ == State::Open;
    }

    void frame(uint8_t opcode, const std::string& payload) {
        std::string f;
        f += char(0x80 | opcode);
        const uint64_t n = payload.size();
        if (n < 126) {
            f += char(0x80 | n);
        } else if (n < 65536) {
            f += char(0x80 | 126);
            f += char(n >> 8), f += char(n & 0xff);
        } else {
            f += char(0x80 | 127);
            for (int i = 7; i >= 0; --i) f += char((n >> (8 * i)) & 0xff);
        }
        std::random_device rd;
        uint8_t mask[4];
        for (auto& b : mask) b = uint8_t(rd());
        f.append(reinterpret_cast<char*>(mask), 4);
        for (size_t i = 0; i < payload.size(); ++i) f += char(payload[i] ^ mask[i % 4]);
        out_ += f;
    }

    void frames() {
        while (state_ == State::Open) {
            if (in_.size() < 2) return;
            const uint8_t b0 = uint8_t(in_[0]), b1 = uint8_t(in_[1]);
            size_t pos = 2;
            uint64_t len = b1 & 0x7f;
            if (len == 126) {
                if (in_.size() < 4) return;
                len = uint64_t(uint8_t(in_[2])) << 8 | uint8_t(in_[3]);
                pos = 4;
            } else if (len == 127) {
                if (in_.size() < 10) return;
                len = 0;
                for (int i = 0; i < 8; ++i) len = len << 8 | uint8_t(in_[2 + i]);
                pos = 10;
            }
            if (len > kMaxMessage || message_.size() + len > kMaxMessage) return fail("message too long");
            const bool masked = b1 & 0x80;
            const size_t maskAt = pos;
            if (masked) pos += 4;
            if (in_.size() < pos + len) return;
            std::string payload = in_.substr(pos, size_t(len));
            if (masked)
                for (size_t i = 0; i < payload.size(); ++i) payload[i] = char(payload[i] ^ in_[maskAt + i % 4]);
            in_.erase(0, pos + size_t(len));
            const uint8_t opcode = b0 & 0x0f;
            const bool fin = b0 & 0x80;
            if (opcode == 0x8) {
                frame(0x8, "");
                flush();
                return closed("closed by peer");
            }
            if (opcode == 0x9) {
                frame(0xA, payload);
                flush();
                continue;
            }
            if (opcode == 0xA) continue;
            if (opcode == 0x1 || opcode == 0x2 || opcode == 0x0) {
                message_ += payload;
                if (fin) {
                    std::string text;
                    text.swap(message_);
                    if (onMessage) onMessage(text);
                }
                continue;
            }
            return fail("unknown frame");
        }
    }

    std::string host_;
    int port_;
    std::string path_;
    int fd_ = -1;
    State state_ = State::Idle;
    std::string key_, in_, out_, message_;
};

} // namespace

std::string WebSocket::acceptFor(const std::string& key) {
    auto sha = sha1(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return base64(sha.data(), sha.size());
}

std::unique_ptr<WebSocket> WebSocket::connect(const std::string& host, int port, const std::string& path) {
    return std::make_unique<TcpWebSocket>(host, port, path);
}

} // namespace eng
