/*
 * Turns the service setting and the user name into request addresses, which callers receive as
 * text. The constructor reads the setting through loadService, and setService keeps an address
 * only if acceptableService agrees. reg and login build their queries and pass them to address,
 * which returns empty text while no service is kept. The user name starts empty, so init or
 * setDeviceId has to run before an address is built that should carry it.
 */
#include "net/ClientMgr.h"

#include "engine/Console.h"
#include "engine/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kServiceSetting = "VORNHOLD_GAME_SERVICE";

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The host of scheme://host[:port], without brackets or port.
std::string hostOf(const std::string& rest) {
    // An IPv6 host contains colons itself, so it must be in brackets: "[::1]:8080" gives "::1".
    // Without the closing bracket the result is empty, which the caller refuses.
    if (!rest.empty() && rest.front() == '[') {
        auto close = rest.find(']');
        return close == std::string::npos ? "" : rest.substr(1, close - 1);
    }
    return rest.substr(0, rest.find(':'));
}

bool loopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t i = 0;
    while (i <= host.size()) {
        size_t j = host.find('.', i);
        if (j == std::string::npos) j = host.size();
        std::string part = host.substr(i, j - i);
        // The length and digit tests come before stoi, which would throw on text without a number
        // or on one too large.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        i = j + 1;
    }
    return parts == 4;
}

} // namespace

ClientMgr& ClientMgr::getInstance() {
    static ClientMgr instance;
    return instance;
}

ClientMgr::ClientMgr() { loadService(); }

void ClientMgr::init() { user_name_ = kDefaultTestUser; }

void ClientMgr::setDeviceId(const std::string& id) { user_name_ = id; }

bool ClientMgr::acceptableService(const std::string& service) {
    std::string s = lower(service);
    std::string rest;
    bool https = false;
    if (s.rfind("https://", 0) == 0) {
        rest = s.substr(8);
        https = true;
    } else if (s.rfind("http://", 0) == 0) {
        rest = s.substr(7);
    } else {
        return false;
    }
    // Only scheme://host[:port]: no user info, path, query or fragment.
    if (rest.empty() || rest.find_first_of("/?#@\\ ") != std::string::npos) return false;
    std::string host = hostOf(rest);
    if (host.empty()) return false;
    return https || loopbackHost(host);
}

void ClientMgr::loadService() {
    const char* service = std::getenv(kServiceSetting);
    setService(service ? service : "");
}

void ClientMgr::setService(const std::string& service) {
    // Cleared before the checks, so an empty or refused service leaves no address rather than the
    // previous one.
    apiUrl_.clear();
    if (service.empty()) return;
    if (!acceptableService(service)) {
        eng::Console::print("ClientMgr: refused the game service " + eng::HttpClient::withoutUserinfo(service) +
                            ": it must be https://host[:port], or http on a loopback host");
        return;
    }
    // The service is kept as it was written; only the copy used for the check is in lower case.
    apiUrl_ = service + kPath;
}

std::string ClientMgr::address(const std::string& query) {
    if (apiUrl_.empty()) {
        eng::Console::print("ClientMgr: no game service is set");
        return "";
    }
    return apiUrl_ + "?" + query;
}

std::string ClientMgr::reg(const std::string& role) {
    return address(eng::HttpClient::queryString({{"type", "reg"}, {"user", user_name_}, {"role", role}}));
}

std::string ClientMgr::login() {
    return address(eng::HttpClient::queryString({{"type", "login"}, {"user", user_name_}}));
}

std::string ClientMgr::getFriendList() {
    eng::Console::print("ClientMgr: the game service has no friend list request");
    return "";
}

// Reading the setting again also drops a service given through setService.
void ClientMgr::resetForTest() {
    user_name_.clear();
    loadService();
}
