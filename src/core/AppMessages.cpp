#include "core/AppMessages.h"

#include "core/ClientWebSocket.h"
#include "core/DebugCommands.h"
#include "engine/Console.h"
#include "engine/SystemMessageBox.h"

namespace {
AppMessages::ChatService& chat() {
    static AppMessages::ChatService service;
    return service;
}
} // namespace

void AppMessages::OnQuit() { eng::Console::print("AppMessages.OnQuit: no login window or quit step to run"); }

void AppMessages::OnRemoteDebugger(const std::string& text) {
    eng::Console::print(">" + text);
    if (!ClientWebSocket::enabled()) {
        eng::Console::print("AppMessages: the remote debug console is off; ignored");
        return;
    }
    if (!text.empty() && text[0] == '@' && chat()) {
        chat()(kChatKind, kChatChannel, text);
        return;
    }
    DebugCommands::getInstance().run(text);
}

void AppMessages::close_connect_message() { eng::SystemMessageBox::show("connect fail!", "connect fail!"); }

void AppMessages::setChatService(ChatService service) { chat() = std::move(service); }
