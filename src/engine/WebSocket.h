#pragma once
// A text-message WebSocket, driven from the main loop: poll() moves it along
// and the handlers run there, never inside send(). Main thread only.
//
// - onOpen(event), onMessage(text), onClose(event), onError(event): the
//   event is a short text for the console.
// - send() before the socket opened, or after it closed, drops the message
//   and answers false.
// - A handler may send, but must not destroy the socket it was called by.
// - Messages wait in a queue until the connection takes them. The queue holds
//   at most kMaxQueuedMessages messages and kMaxQueuedBytes bytes: send()
//   refuses (false) what does not fit, with one console line when refusing
//   starts, and the next message that fits is preceded by a text telling the
//   peer how many messages were dropped.
// - Built on libwebsockets, which does the framing and checks the peer's
//   handshake and frames (masks, reserved bits). Only text messages are
//   handed on; binary ones are read past. A text message that is not UTF-8
//   ends the connection with an error (close code 1007), and so does a
//   message over 1 MiB or a handshake reply over 16 KiB.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class WebSocket {
public:
    using Handler = std::function<void(const std::string&)>;

    static constexpr size_t kMaxQueuedMessages = 1024;
    static constexpr size_t kMaxQueuedBytes = size_t(1) << 20;

    virtual ~WebSocket() = default;

    virtual bool send(const std::string& text) = 0;
    virtual void poll() = 0;
    virtual bool isOpen() const = 0;

    Handler onOpen, onMessage, onClose, onError;

    // Opens ws://host:port/path at the first poll. Only the loopback host is
    // taken (127.0.0.1 or localhost); any other reports an error there. The
    // peer's handshake must answer the key (Sec-WebSocket-Accept); a wrong
    // answer is an error starting "handshake refused".
    static std::unique_ptr<WebSocket> connect(const std::string& host, int port, const std::string& path);

    // The Sec-WebSocket-Accept a server answers to a Sec-WebSocket-Key.
    static std::string acceptFor(const std::string& key);
};

} // namespace eng
