// Parts of a test run in a child process: under a time limit against a hang, with their peak memory measured, or
// bound by file permissions even when the tests run as root.
#pragma once

#include <cstdio>
#include <linux/capability.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define FRV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRV_UNDER_ASAN 1
#endif
#endif

namespace frv::test {

// Runs `work` (returning an exit status) in a child process killed after `seconds`: its exit status, or -1 when it
// was killed (a hang) or died.
template <class Work> int exitStatusInChild(Work work, unsigned seconds = 60)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// How much the peak memory of a child process grows while it runs `work` (false: the work failed), in bytes; -1
// when the child failed or was killed after `seconds`.
template <class Work> long peakGrowthInChild(Work work, unsigned seconds = 120)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(seconds);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        if (!work())
            ::_exit(2);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const long growth = (after.ru_maxrss - before.ru_maxrss) * 1024;
        const bool sent = ::write(pipeEnds[1], &growth, sizeof growth) == static_cast<ssize_t>(sizeof growth);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    long growth = -1;
    if (::read(pipeEnds[0], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth))
        growth = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

// Makes this process, and the programs it starts, subject to file permissions as their owner is: as root, the
// capabilities that pass by them are given up for good, so call it in a child process only. False when that fails.
inline bool ObeyFilePermissions()
{
    if (::geteuid() != 0)
        return true;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
            return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned dropped = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
    data[0].effective &= ~dropped;
    data[0].permitted &= ~dropped;
    data[0].inheritable &= ~dropped;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace frv::test
