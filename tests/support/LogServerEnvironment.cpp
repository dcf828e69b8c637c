// No test reaches a real log server: the upload is off unless a test points
// the store at a server of its own on the loopback address.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class LogServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setenv("VORNHOLD_LOG_SERVER", "", 1); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new LogServerEnvironment);

} // namespace
