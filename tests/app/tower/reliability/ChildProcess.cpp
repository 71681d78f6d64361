/*
 * Starts a program with its output on a pipe, hands that output out line by line under a deadline,
 * and reaps the process. The constructor leaves a process id and the read end of the pipe;
 * ReadLine moves bytes from there through _pending into _lines. A _stdout of -1 means the output
 * has ended. Kill, Wait and HasEnded share _status, which is filled once, when the child is
 * reaped.
 */
#include "tests/app/tower/reliability/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace tower::testing {

namespace {

// The posix_spawn functions return the error number instead of setting errno, so the result itself
// is turned into text.
void Check(int result, const char* what) {
    if (result != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& stderrFile) {
    int pipeEnds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program, which gets only
    // the copy made as descriptor 1. The parent also closes its write end after the spawn, since
    // otherwise the read end would never report the end of the output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The destructor does not run when a constructor throws, so the read end is closed here by
    // hand.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        Check(spawned, ("cannot start " + program).c_str());
    }
    _stdout = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    Kill();
    if (_stdout >= 0) ::close(_stdout);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines go first, before the clock is looked at, so one read that brought several
        // lines serves several calls, even with a timeout of zero.
        if (const auto end = _pending.find('\n'); end != std::string::npos) {
            std::string line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            _lines.push_back(line);
            return line;
        }
        if (_stdout < 0) return std::nullopt;
        // Worked out anew on each pass, so an interrupted poll or a partial line does not extend
        // the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd watched{_stdout, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::read(_stdout, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ::close(_stdout);
            // The loop then runs once more to hand out what is still buffered; after that the
            // negative descriptor ends it.
            _stdout = -1;
            // A last line without its newline still counts.
            if (!_pending.empty()) _pending += '\n';
            continue;
        }
        _pending.append(buffer, static_cast<std::size_t>(got));
    }
}

bool ChildProcess::ReadToEnd(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
    };
    // A missing line stops the loop only once the output is closed; until then the deadline does.
    while (left().count() > 0 && (ReadLine(left()) || _stdout >= 0)) {
    }
    while (!HasEnded() && left().count() > 0) ::usleep(10'000);
    // Asked once more, so a child that ended during the last sleep is not counted as late.
    if (HasEnded()) return true;
    Kill();
    return false;
}

void ChildProcess::Kill() {
    // After reaping, the system may give the id to another process, which must not receive the
    // signal.
    if (_pid <= 0 || _status) return;
    ::kill(_pid, SIGKILL);
    Wait();
}

int ChildProcess::Wait() {
    // A child can be reaped only once, so later calls return the stored status.
    if (_status) return *_status;
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _status = status;
    return status;
}

bool ChildProcess::HasEnded() {
    if (_status) return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    if (::waitpid(_pid, &status, WNOHANG) != _pid) return false;
    _status = status;
    return true;
}

std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    // A child ended by Kill reads "signal 9".
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

bool ExitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// A file that cannot be opened gives an empty list, just like one without a match.
std::vector<std::string> LinesStarting(const std::string& file, const std::string& prefix) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace tower::testing
