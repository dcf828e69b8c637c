#pragma once
// Hooks a host program may call on events of the app's life, and the box of
// a lost connection.
//
// - OnRemoteDebugger(text) prints ">" and the text; only while the remote
//   debug console is turned on (ClientWebSocket::enabled()) does it go on:
//   a text beginning with "@" goes to the chat service as kind 6, channel 0,
//   when there is one; any other text, or an "@" text without a chat
//   service, runs as a debug command (DebugCommands). Off, it prints that
//   the text was ignored.
// - OnQuit: the game has no login window, quit step or window check to run;
//   it prints that and does nothing else.
// - The update, background and unit-loading hooks do nothing.
// - close_connect_message() shows "connect fail!" as title and text.
#include <functional>
#include <string>

class AppMessages {
public:
    using ChatService = std::function<void(int kind, int channel, const std::string& text)>;

    static constexpr int kChatKind = 6;
    static constexpr int kChatChannel = 0;

    static void OnQuit();
    static void OnUpdateBegin() {}
    static void OnUpdateProgress() {}
    static void OnUpdateEnd() {}
    static void OnEnterBackground() {}
    static void OnEnterForeground() {}
    static void OnRemoteDebugger(const std::string& text);
    static void before_require(const std::string&) {}
    static void after_require(const std::string&) {}
    static void reload_module(const std::string&) {}
    static void close_connect_message();

    // The chat service remote texts starting with "@" go to; none by default.
    static void setChatService(ChatService service);
};
