// The window suites that do not apply to Windows, each with its reason, so that a Windows run says what it left out.
#include <gtest/gtest.h>

namespace {

TEST(ServerStatusTipTest, OnWindows)
{
    GTEST_SKIP() << "the stand-in game server of these tests is written on POSIX sockets; the query itself is built "
                    "for Windows on Winsock";
}

} // namespace
