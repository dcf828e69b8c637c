#pragma once
// The game service's client: holds the player's user name and builds the
// request addresses of registration and login. It sends nothing itself.
//
// - The service is the setting VORNHOLD_GAME_SERVICE (scheme://host[:port]);
//   the path "/tovrik/api.php" is added to it. There is none by default, and
//   without one no address is built.
// - The service must be reached over https, whose peer libcurl verifies;
//   plain http is taken only for a loopback host (127.0.0.0/8, localhost,
//   [::1]), where no one else is on the wire.
// - The user name is the player's login: it goes into addresses only and is
//   never printed. init() takes the test name "10000000001"; a refused
//   service setting is printed without any user or password in it.
// - Query values are percent-encoded.
#include <string>

class ClientMgr {
public:
    static ClientMgr& getInstance();

    static constexpr const char* kPath = "/tovrik/api.php";
    static constexpr const char* kDefaultTestUser = "10000000001";

    void init();
    void setDeviceId(const std::string& id);
    const std::string& user_name() const { return user_name_; }

    // The request address, empty (with a console line) while no usable
    // service is set.
    std::string reg(const std::string& role);
    std::string login();
    // The service has no friend-list request yet; says so and builds nothing.
    std::string getFriendList();

    // Reads the service setting again; setService() sets it directly (tests).
    void loadService();
    void setService(const std::string& service);
    // scheme://host[:port] + kPath, or empty when the service was refused.
    const std::string& api_url() const { return apiUrl_; }

    // True for https, or http to a loopback host.
    static bool acceptableService(const std::string& service);

    void resetForTest();

private:
    ClientMgr();
    std::string address(const std::string& query);

    std::string user_name_;
    std::string apiUrl_;
};
