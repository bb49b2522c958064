// The entry point of the window tests under a real window manager: an X server of their own (Xvfb, on a free
// display) with openbox on it, then one QApplication on the xcb platform for every test.
#include "application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Starts Xvfb on a display it chooses itself; the display number, or -1.
int startXServer(QProcess& server)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.setChildProcessModifier([fds] { ::close(fds[0]); });
    server.start("Xvfb", {"-displayfd", QString::number(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    return number.empty() ? -1 : std::stoi(number);
}

bool windowManagerRunning()
{
    QProcess probe;
    probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    probe.waitForFinished(5000);
    return probe.readAllStandardOutput().contains("window id");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    QProcess server;
    const int display = startXServer(server);
    if (display < 0) {
        std::fprintf(stderr, "wm_tests: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QProcess windowManager;
    windowManager.start("openbox", {"--sm-disable"});
    // A loaded machine may take its time: openbox gets up to 30 s to take the display.
    QElapsedTimer waited;
    waited.start();
    while (!windowManagerRunning() && waited.elapsed() < 30000)
        QThread::msleep(100);
    if (!windowManagerRunning()) {
        std::fprintf(stderr, "wm_tests: openbox did not start\n");
        return 1;
    }

    int status;
    {
        QApplication app(argc, argv);
        frv::ui::SetUpApplication(app);
        status = RUN_ALL_TESTS();
    }
    windowManager.kill();
    windowManager.waitForFinished();
    server.terminate();
    server.waitForFinished();
    return status;
}
