#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tower::testing {

// One run of a program with its standard output read line by line as it comes and its standard
// error kept in a file, so that a harness can act on what the program says while it runs and
// kill it at a moment of its choosing.
class ChildProcess {
public:
    // Starts `program` with `args`, standard input from /dev/null. Throws std::runtime_error when
    // the program cannot be started.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::string& stderrFile);
    // Kills and reaps a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return _pid; }
    // The next whole line of standard output, or none when the output ended or `timeout` passed
    // first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Every line read so far.
    const std::vector<std::string>& Lines() const { return _lines; }
    // Reads lines until the output ends, then waits for the exit; false, with the child killed,
    // when `timeout` passed first.
    bool ReadToEnd(std::chrono::milliseconds timeout);

    // Sends SIGKILL and reaps the child; a child that already ended is only reaped.
    void Kill();
    // Waits for the child to end; the status as waitpid gives it.
    int Wait();
    // Whether the child has ended, without waiting; the status is kept for Wait.
    bool HasEnded();

private:
    pid_t _pid = -1;
    int _stdout = -1;
    std::string _pending;
    std::vector<std::string> _lines;
    std::optional<int> _status;
};

// "exit 0", "exit 3", "signal 11": how a waitpid status reads in a failure message.
std::string DescribeStatus(int status);
bool ExitedWith(int status, int code);
// The lines of a file, such as a child's standard error, that begin with `prefix`.
std::vector<std::string> LinesStarting(const std::string& file, const std::string& prefix);

}  // namespace tower::testing
