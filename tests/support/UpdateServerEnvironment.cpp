// No test reaches a real update server: the hot-update is off unless a test
// points a downloader at a server of its own on the loopback address.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class UpdateServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setenv("VORNHOLD_UPDATE_SERVER", "", 1); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new UpdateServerEnvironment);

} // namespace
