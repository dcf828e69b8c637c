#pragma once
// A remote debug console for a developer's machine: a WebSocket to port 8001
// of the device itself, path "/". Once it opened, every console line is
// numbered "[n]" and mirrored to it; every text it sends is run as a debug
// command from DebugCommands (never as a shell command or as code).
//
// - Off unless the setting VORNHOLD_DEBUG_CONSOLE is "1": init() then says
//   so and opens nothing. The host is always the loopback address.
// - Lines: "ClientWebSocket:on_open <event>", "comd:<text>",
//   "ClientWebSocket:on_close <event>", "ClientWebSocket:on_error <event>".
//   The mirror stays in place after a close or an error.
// - The socket is polled every frame by a timer of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Console.h"
#include "engine/WebSocket.h"
#include "utils/timer.h"

class ClientWebSocket {
public:
    using Connector = std::function<std::unique_ptr<eng::WebSocket>(const std::string& host, int port,
                                                                    const std::string& path)>;

    static constexpr int kPort = 8001;
    static constexpr const char* kHost = "127.0.0.1";
    static constexpr const char* kSetting = "VORNHOLD_DEBUG_CONSOLE";

    static ClientWebSocket& getInstance();
    ~ClientWebSocket();

    // True when the setting turns the console on.
    static bool enabled();
    // Opens the socket when enabled; false when off or already open.
    bool init();

    bool mirroring() const { return mirroring_; }
    uint64_t counter() const { return counter_; }

    // Replaces eng::WebSocket::connect (tests); null puts it back.
    void setConnector(Connector connector);
    // Closes the socket, takes the mirror off the console, counter to 0.
    void resetForTest();

private:
    ClientWebSocket() = default;
    void on_open(const std::string& event);
    void on_message(const std::string& text);
    void mirror(const std::string& line);

    std::unique_ptr<eng::WebSocket> socket_;
    Connector connector_;
    timer poll_;
    bool mirroring_ = false;
    bool sending_ = false;
    uint64_t counter_ = 0;
    eng::Console::Sink previous_;
};
