/*
 * Runs a text-only WebSocket client driven by repeated poll() calls. The first poll() creates the
 * library context and starts connecting; servicing it lets the library call back into handle(),
 * which changes the state and records events. poll() then passes those events to the handlers in
 * order. send() only queues text, and write() puts out one message each time the library reports
 * room. A failure or close is final: no later poll() connects again.
 */
#include "engine/WebSocket.h"

#include "engine/Console.h"

#include <libwebsockets.h>

#include <cstring>
#include <deque>
#include <vector>

namespace eng {

namespace {

// Longest message taken from the peer, and longest handshake reply.
constexpr size_t kMaxMessage = 1 << 20;
// An unsigned short like the library's field: 16384 fits, while 65536 would wrap to 0.
constexpr unsigned short kMaxHandshake = 16 * 1024;

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF,
// no sequence cut short.
bool validUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xbf;
        // 0xc0 and 0xc1 are left out, as they could only start overlong two-byte forms.
        if (c >= 0xc2 && c <= 0xdf) len = 2;
        else if (c >= 0xe0 && c <= 0xef) {
            len = 3;
            // Some lead bytes narrow the second byte's range: e0 80 80 would be overlong, ed a0 80
            // is the surrogate U+D800, and f4 90 80 80 would be U+110000.
            if (c == 0xe0) lo = 0xa0;
            if (c == 0xed) hi = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            len = 4;
            if (c == 0xf0) lo = 0x90;
            if (c == 0xf4) hi = 0x8f;
        } else {
            return false;
        }
        // Checked before the next bytes are read: e2 82 at the end of the text gives len 3 with 2
        // bytes left, and is refused.
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xbf) return false;
        i += len;
    }
    return true;
}

bool loopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost"; }

// One client connection over libwebsockets, in a context of its own that is
// serviced without waiting from poll(). The library does the framing: masks,
// control frames, reserved bits and the handshake's key; this class adds the
// loopback rule, the size caps and text-only messages.
class LwsWebSocket : public WebSocket {
public:
    LwsWebSocket(std::string host, int port, std::string path)
        : host_(std::move(host)), port_(port), path_(std::move(path)) {}

    ~LwsWebSocket() override {
        // Destroying the context can call back into this object; the flag makes callback() answer
        // 0 without recording anything.
        destroying_ = true;
        if (context_) lws_context_destroy(context_);
    }

    bool isOpen() const override { return state_ == State::Open; }

    bool send(const std::string& text) override {
        if (state_ != State::Open || !wsi_) return false;
        // A dropped count is told before the next message, so both must fit.
        const std::string notice = dropped_ == 0 ? std::string()
                                                 : std::to_string(dropped_) +
                                                       " messages were dropped: they came faster than the connection "
                                                       "took them";
        // With 3 messages dropped and 10 waiting, the notice and the new text make 12. A total
        // equal to either limit still fits.
        const size_t count = outgoing_.size() + 1 + (notice.empty() ? 0 : 1);
        if (count > kMaxQueuedMessages || queuedBytes_ + notice.size() + text.size() > kMaxQueuedBytes) {
            if (dropped_++ == 0)
                Console::print("socket: the peer takes messages slower than they come; dropping until it catches up");
            return false;
        }
        if (!notice.empty()) queue(notice);
        // Ends the run of drops, so the next drop prints its console line again.
        dropped_ = 0;
        queue(text);
        // Only asks for a writeable callback; the text goes out when poll() services the context.
        lws_callback_on_writable(wsi_);
        return true;
    }

    void poll() override {
        if (state_ == State::Idle) start();
        // If start() has just failed, servicing is skipped and its error is still delivered below.
        if (context_ && state_ != State::Closed) lws_service(context_, -1);
        // Handlers run here, outside the library, so they may send.
        std::vector<Event> events;
        // Swapped out first, so that events recorded while a handler runs cannot change the list
        // being walked.
        events.swap(events_);
        for (const auto& e : events) {
            const Handler& h = e.kind == Kind::Open ? onOpen
                               : e.kind == Kind::Message ? onMessage
                               : e.kind == Kind::Close ? onClose
                                                       : onError;
            if (h) h(e.text);
        }
    }

private:
    enum class State { Idle, Connecting, Open, Closed };
    enum class Kind { Open, Message, Close, Error };
    struct Event {
        Kind kind;
        std::string text;
    };

    static int callback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len) {
        auto* self = static_cast<LwsWebSocket*>(lws_context_user(lws_get_context(wsi)));
        if (!self || self->destroying_) return 0;
        return self->handle(wsi, reason, in, len);
    }

    void start() {
        // Returns before a context exists, so a refused host causes no network traffic.
        if (!loopback(host_)) return fail("refused host " + host_ + ": only the loopback address is taken");
        lws_set_log_level(0, nullptr);
        // The context goes on using this array, so it is a member and not a local. 4096 is the
        // receive buffer size: a longer message arrives in several calls, which receive() joins.
        protocols_[0] = {"vornhold-console", &LwsWebSocket::callback, 0, 4096, 0, nullptr, 0};
        protocols_[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};
        lws_context_creation_info info;
        std::memset(&info, 0, sizeof info);
        info.port = CONTEXT_PORT_NO_LISTEN;
        info.protocols = protocols_;
        // -1 leaves the process's group and user alone; the 0 left by memset would name root.
        info.gid = -1;
        info.uid = -1;
        info.user = this;
        info.max_http_header_data = kMaxHandshake;
        // Text is checked for UTF-8 here, not by the library, so that a bad
        // message always ends the connection as an error of ours.
        info.options = 0;
        context_ = lws_create_context(&info);
        if (!context_) return fail("socket: the WebSocket library could not start");

        lws_client_connect_info ci;
        std::memset(&ci, 0, sizeof ci);
        ci.context = context_;
        // localhost is reached by number too, so no name lookup is involved.
        ci.address = "127.0.0.1";
        ci.port = port_;
        ci.path = path_.c_str();
        ci.host = ci.address;
        ci.origin = ci.address;
        ci.local_protocol_name = protocols_[0].name;
        ci.pwsi = &wsi_;
        // Set before connecting, because the library can call handle() from inside the call below.
        // If that already reported an error, the state is Closed and no second error is added.
        state_ = State::Connecting;
        if (!lws_client_connect_via_info(&ci) && state_ != State::Closed) fail("connect: cannot start");
    }

    int handle(lws* wsi, lws_callback_reasons reason, void* in, size_t len) {
        switch (reason) {
        case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER:
            handshakeSent_ = true;
            break;
        case LWS_CALLBACK_CLIENT_ESTABLISHED:
            state_ = State::Open;
            events_.push_back({Kind::Open, "open"});
            break;
        case LWS_CALLBACK_CLIENT_RECEIVE:
            return receive(wsi, static_cast<const char*>(in), len);
        case LWS_CALLBACK_CLIENT_WRITEABLE:
            return write(wsi);
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR: {
            const std::string why = in ? std::string(static_cast<const char*>(in), strnlen(static_cast<const char*>(in), 200))
                                       : std::string("failed");
            fail(handshakeSent_ ? "handshake refused (" + why + ")" : "connect: " + why);
            break;
        }
        case LWS_CALLBACK_CLIENT_CLOSED:
            // After fail() the state is already Closed, so the library's close callback adds no
            // second event.
            if (state_ == State::Open) closed("closed by peer");
            break;
        default:
            break;
        }
        return 0;
    }

    int receive(lws* wsi, const char* data, size_t len) {
        if (lws_is_first_fragment(wsi)) {
            message_.clear();
            binary_ = lws_frame_is_binary(wsi);
        }
        // Binary messages are no commands: they are read past, never kept.
        if (!binary_) {
            // Counts all fragments of the message so far; exactly 1048576 bytes still pass.
            if (message_.size() + len > kMaxMessage) {
                fail("message too long");
                // -1 tells the library to close the connection.
                return -1;
            }
            message_.append(data, len);
        }
        // A message is whole only in its last fragment, with none of that frame's payload still to
        // come.
        if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
        if (binary_) return 0;
        // A peer that sends text that is not UTF-8 is broken: hang up on it.
        if (!validUtf8(message_)) {
            message_.clear();
            static const char kWhy[] = "text is not UTF-8";
            lws_close_reason(wsi, LWS_CLOSE_STATUS_INVALID_PAYLOAD,
                             reinterpret_cast<unsigned char*>(const_cast<char*>(kWhy)), sizeof kWhy - 1);
            fail("message: " + std::string(kWhy));
            return -1;
        }
        events_.push_back({Kind::Message, std::move(message_)});
        // A moved-from string has no promised content, so it is emptied explicitly.
        message_.clear();
        return 0;
    }

    void queue(const std::string& text) {
        outgoing_.push_back(text);
        queuedBytes_ += text.size();
    }

    int write(lws* wsi) {
        if (outgoing_.empty()) return 0;
        // The message leaves the queue before the write: nothing refers to it after.
        const std::string text = std::move(outgoing_.front());
        outgoing_.pop_front();
        queuedBytes_ -= text.size();
        // The library writes the frame header into the LWS_PRE bytes ahead of the text, so they
        // must belong to the buffer.
        std::vector<unsigned char> buf(LWS_PRE + text.size());
        std::memcpy(buf.data() + LWS_PRE, text.data(), text.size());
        const int n = lws_write(wsi, buf.data() + LWS_PRE, text.size(), LWS_WRITE_TEXT);
        if (n < int(text.size())) {
            fail("send: the connection broke");
            return -1;
        }
        // One message goes out per callback, so another callback is requested while any wait.
        if (!outgoing_.empty()) lws_callback_on_writable(wsi);
        return 0;
    }

    void fail(const std::string& why) {
        // The first reason wins: later failures of the same connection are not reported.
        if (state_ == State::Closed) return;
        state_ = State::Closed;
        wsi_ = nullptr;
        events_.push_back({Kind::Error, why});
    }

    void closed(const std::string& why) {
        state_ = State::Closed;
        wsi_ = nullptr;
        events_.push_back({Kind::Close, why});
    }

    std::string host_;
    int port_;
    std::string path_;
    State state_ = State::Idle;
    lws_protocols protocols_[2]{};
    lws_context* context_ = nullptr;
    // Filled by the library through ci.pwsi; set to null when the connection ends, so that send()
    // cannot use it.
    lws* wsi_ = nullptr;
    bool destroying_ = false;
    // Tells a refused handshake from a failed connection in the error text.
    bool handshakeSent_ = false;
    bool binary_ = false;
    std::string message_;
    std::deque<std::string> outgoing_;
    // The sum of the sizes in outgoing_: queue() and write() must change both together.
    size_t queuedBytes_ = 0;
    size_t dropped_ = 0;
    std::vector<Event> events_;
};

} // namespace

// Connecting waits for the first poll(), so the caller can set its handlers before then; even a
// refused host is reported through onError.
std::unique_ptr<WebSocket> WebSocket::connect(const std::string& host, int port, const std::string& path) {
    return std::make_unique<LwsWebSocket>(host, port, path);
}

std::string WebSocket::acceptFor(const std::string& key) {
    static const std::string kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    const std::string joined = key + kGuid;
    unsigned char digest[20];
    lws_SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
    char out[64];
    // The 20 digest bytes encode to 28 characters, well within 64 with the closing zero. A failed
    // encoding gives an empty string.
    const int n = lws_b64_encode_string(reinterpret_cast<const char*>(digest), 20, out, sizeof out);
    return n > 0 ? std::string(out, size_t(n)) : std::string();
}

} // namespace eng
