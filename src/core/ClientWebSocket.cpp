/*
 * Connects the game's console to a WebSocket in both directions. init() installs the handlers and
 * a polling timer; on_open then puts mirror() in place as the console sink, with the earlier sink
 * kept in previous_ so that local output goes on. Incoming texts go to DebugCommands, and what
 * those commands print travels back through the mirror.
 */
#include "core/ClientWebSocket.h"

#include "core/DebugCommands.h"

#include <cstdlib>

ClientWebSocket& ClientWebSocket::getInstance() {
    static ClientWebSocket instance;
    return instance;
}

ClientWebSocket::~ClientWebSocket() {
    // The console outlives us only as a static; leave it with its old sink.
    if (mirroring_) eng::Console::setSink(previous_);
}

bool ClientWebSocket::enabled() {
    const char* v = std::getenv(kSetting);
    return v && std::string(v) == "1";
}

bool ClientWebSocket::init() {
    if (!enabled()) {
        eng::Console::print(std::string("ClientWebSocket: the remote debug console is off (") + kSetting +
                            "=1 turns it on)");
        return false;
    }
    // The close handler leaves socket_ set, so a closed connection still counts as open here.
    if (socket_) return false;
    socket_ = connector_ ? connector_(kHost, kPort, "/") : eng::WebSocket::connect(kHost, kPort, "/");
    if (!socket_) {
        eng::Console::print("ClientWebSocket: cannot make a socket");
        return false;
    }
    socket_->onOpen = [this](const std::string& e) { on_open(e); };
    socket_->onMessage = [this](const std::string& t) { on_message(t); };
    socket_->onClose = [](const std::string& e) { eng::Console::print("ClientWebSocket:on_close " + e); };
    socket_->onError = [](const std::string& e) { eng::Console::print("ClientWebSocket:on_error " + e); };
    poll_.stop();
    poll_.start(0, [this](float) {
        if (socket_) socket_->poll();
    });
    return true;
}

void ClientWebSocket::on_open(const std::string& event) {
    eng::Console::print("ClientWebSocket:on_open " + event);
    // A second open event must not install the mirror again: previous_ would then hold the mirror
    // itself and each line would call it endlessly.
    if (mirroring_) return;
    mirroring_ = true;
    previous_ = eng::Console::setSink([this](const std::string& line) { mirror(line); });
}

void ClientWebSocket::mirror(const std::string& line) {
    // A line printed while a line is being sent goes out unnumbered.
    if (sending_) {
        if (previous_) previous_(line);
        else fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    // Lines are counted while the socket is closed as well, so the receiving side can see a gap in
    // the numbers.
    ++counter_;
    const std::string numbered = "[" + std::to_string(counter_) + "] " + line;
    if (previous_) previous_(numbered);
    else fprintf(stderr, "%s\n", numbered.c_str());
    if (socket_ && socket_->isOpen()) {
        // A print from inside send() comes back into this method; the flag keeps it from starting
        // another send.
        sending_ = true;
        socket_->send(numbered);
        sending_ = false;
    }
}

void ClientWebSocket::on_message(const std::string& text) {
    eng::Console::print("comd:" + text);
    // A failed command leaves two lines: the reason from the command table, then this one.
    if (!DebugCommands::getInstance().run(text)) eng::Console::reportError("ClientWebSocket: command failed: " + text);
}

void ClientWebSocket::setConnector(Connector connector) { connector_ = std::move(connector); }

void ClientWebSocket::resetForTest() {
    poll_.stop();
    // Needs previous_, so it comes before the line that clears it.
    if (mirroring_) eng::Console::setSink(previous_);
    previous_ = nullptr;
    mirroring_ = false;
    socket_.reset();
    counter_ = 0;
    connector_ = nullptr;
}
