// Starting the game on Linux: the program is executed directly, detached from the launcher, and a failure to
// start it is reported back synchronously through a close-on-exec pipe.
#include "platform/shell.h"

#include "formats/command_line.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

extern char** environ;

namespace frv::platform {

using formats::SplitCommandLine;

namespace {

// The shell's own result codes.
constexpr intptr_t Started = 42;
constexpr intptr_t OutOfResources = 0;
constexpr intptr_t FileNotFound = 2;
constexpr intptr_t PathNotFound = 3;
constexpr intptr_t AccessDenied = 5;
constexpr intptr_t OutOfMemory = 8;
constexpr intptr_t BadFormat = 11;

// Which step of the start failed in the child; sent with errno through the pipe.
enum class Step : int { Fork, Stdin, Directory, Exec };

struct ChildFailure {
    Step step;
    int error;
};

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string currentDirectory()
{
    std::string buffer(4096, '\0');
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

// A relative name must keep meaning the launcher's folder once the child has changed to the game's.
std::string anchored(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    const std::string cwd = currentDirectory();
    return cwd.empty() ? path : cwd + "/" + path;
}

// Finds a bare program name as a shell would: the first executable file of that name along PATH. An empty
// entry of PATH stands for the current folder. Sets `result` to the failure code when nothing is found.
std::string searchPath(const std::string& name, intptr_t& result)
{
    const char* pathVariable = std::getenv("PATH");
    std::string path;
    if (pathVariable) {
        path = pathVariable;
    } else {
        const size_t size = confstr(_CS_PATH, nullptr, 0);
        path.resize(size);
        if (size > 0)
            confstr(_CS_PATH, path.data(), size);
        path.resize(path.find('\0'));
    }

    bool foundUnusable = false;
    size_t start = 0;
    for (;;) {
        const size_t colon = path.find(':', start);
        const std::string folder = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const std::string candidate = anchored(folder.empty() ? name : folder + "/" + name);
        if (isExecutableFile(candidate))
            return candidate;
        if (exists(candidate))
            foundUnusable = true;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    result = foundUnusable ? AccessDenied : FileNotFound;
    return {};
}

intptr_t resultOf(const ChildFailure& failure)
{
    const int e = failure.error;
    if (e == ENOMEM || e == E2BIG)
        return OutOfMemory;
    switch (failure.step) {
    case Step::Fork:
    case Step::Stdin:
        return OutOfResources;
    case Step::Directory:
        return e == EACCES || e == EPERM ? AccessDenied : PathNotFound;
    case Step::Exec:
        break;
    }
    switch (e) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return PathNotFound;
    case ENOEXEC:
    case ELIBBAD:
        return BadFormat;
    case EAGAIN:
        return OutOfResources;
    default:
        return AccessDenied; // EACCES (also a folder), EPERM, ETXTBSY, EISDIR
    }
}

thread_local ChildFailure lastFailure{};

// Async-signal-safe from here on: the child of a possibly threaded launcher may only make system calls.
[[noreturn]] void failChild(int pipeOut, Step step)
{
    const ChildFailure failure{step, errno};
    ssize_t written;
    do
        written = write(pipeOut, &failure, sizeof failure);
    while (written < 0 && errno == EINTR);
    _exit(127);
}

void closeOtherDescriptorsOnExec()
{
#if defined(SYS_close_range) && defined(CLOSE_RANGE_CLOEXEC)
    if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    struct rlimit limit {};
    int highest = 1024;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        highest = static_cast<int>(limit.rlim_cur < 65536 ? limit.rlim_cur : 65536);
    for (int fd = 3; fd < highest; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void runGame(int pipeOut, const char* program, char* const* argv, const char* directory)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);

    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0)
        failChild(pipeOut, Step::Stdin);
    if (devNull == STDIN_FILENO ? fcntl(STDIN_FILENO, F_SETFD, 0) != 0 : dup2(devNull, STDIN_FILENO) < 0)
        failChild(pipeOut, Step::Stdin);
    closeOtherDescriptorsOnExec();
    if (*directory && chdir(directory) != 0)
        failChild(pipeOut, Step::Directory);
    execve(program, argv, environ);
    failChild(pipeOut, Step::Exec);
}

} // namespace

namespace {

// The program to start for `file`; empty, with `failure` set to the shell's code, when there is none.
std::string locate(const std::string& file, intptr_t& failure)
{
    failure = FileNotFound;
    if (file.empty())
        return {};
    if (file.find('/') == std::string::npos)
        return searchPath(file, failure);
    const std::string program = anchored(file);
    return exists(program) ? program : std::string();
}

} // namespace

SystemStartError LastStartError()
{
    if (lastFailure.error == 0)
        return {};
    return {std::error_code(lastFailure.error, std::generic_category()).message(), lastFailure.step == Step::Directory};
}

bool IsProgramFile(const std::string& path)
{
    return isExecutableFile(path);
}

std::string LocateProgram(const std::string& file)
{
    intptr_t ignored;
    return locate(file, ignored);
}

std::string ProgramFullPath(const std::string& file)
{
    const std::string program = LocateProgram(file);
    if (program.empty())
        return {};
    char* resolved = realpath(program.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string full = resolved;
    std::free(resolved);
    return full;
}

intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory)
{
    lastFailure = {};
    intptr_t notFound;
    const std::string program = locate(file, notFound);
    if (program.empty())
        return notFound;

    // Everything the child needs is built before the fork.
    std::vector<std::string> arguments = SplitCommandLine(parameters);
    arguments.insert(arguments.begin(), file);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        lastFailure = {Step::Fork, errno};
        return OutOfResources;
    }
    if (pipeFds[1] <= STDERR_FILENO) {
        // A launcher started with a standard stream closed: keep the pipe clear of the game's stdin.
        const int moved = fcntl(pipeFds[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        lastFailure = {Step::Fork, errno};
        close(pipeFds[1]);
        if (moved < 0) {
            close(pipeFds[0]);
            return OutOfResources;
        }
        pipeFds[1] = moved;
    }

    lastFailure = {};
    const pid_t intermediate = fork();
    if (intermediate < 0) {
        lastFailure = {Step::Fork, errno};
        close(pipeFds[0]);
        close(pipeFds[1]);
        return OutOfResources;
    }
    if (intermediate == 0) {
        // A session of its own, so that closing the launcher's terminal does not end the game; the second
        // fork leaves the game an orphan that init reaps, never a zombie of the launcher.
        close(pipeFds[0]);
        setsid();
        const pid_t game = fork();
        if (game < 0)
            failChild(pipeFds[1], Step::Fork);
        if (game == 0)
            runGame(pipeFds[1], program.c_str(), argv.data(), directory.c_str());
        _exit(0);
    }

    close(pipeFds[1]);
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }

    ChildFailure failure{};
    size_t received = 0;
    while (received < sizeof failure) {
        const ssize_t n = read(pipeFds[0], reinterpret_cast<char*>(&failure) + received, sizeof failure - received);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received += static_cast<size_t>(n);
    }
    close(pipeFds[0]);

    if (received == 0)
        return Started; // the pipe closed on a successful exec
    if (received < sizeof failure)
        return OutOfResources;
    lastFailure = failure;
    return resultOf(failure);
}

} // namespace frv::platform
