// Start-up of the game against the start of any process: the headless program brought up to its
// home page (and the first frame of the first level), and a program that does nothing, each
// started with fork and exec and waited for. Each is timed by the processor time its child used
// (user and system, as the kernel counts it at the child's end): the work of starting, without
// the waits of a shared machine (another process's turn, the disk flushing the store's commit).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ended {
    int code = -1;       // the exit code; -1 when it could not start or a signal ended it
    double seconds = 0;  // the processor time it used
};

// Runs `exe` with `args` to its end, its output to `log`.
Ended Run(const char* exe, const std::vector<std::string>& args, const char* log = "/dev/null") {
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(126);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(exe)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe, argv.data());
        _exit(127);
    }
    Ended ended;
    if (pid < 0) return ended;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return ended;
    int code = WEXITSTATUS(status);
    ended.code = code == 126 || code == 127 ? -1 : code;
    ended.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return ended;
}

// Runs the program once per iteration, timing each run by its processor time; false at the
// first run that does not end with `code`.
bool Time(benchmark::State& state, const char* exe, const std::vector<std::string>& args,
          int code) {
    for (auto _ : state) {
        Ended ended = Run(exe, args);
        if (ended.code != code) return false;
        state.SetIterationTime(ended.seconds);
    }
    return true;
}

void BM_ProcessStart(benchmark::State& state) {
    if (!Time(state, KNOTWISE_NOTHING_EXE, {}, 0)) state.SkipWithError("the empty program failed");
}
BENCHMARK(BM_ProcessStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// A returning player's start: the store already holds what the first run saved.
void BM_HeadlessStartToHome(benchmark::State& state) {
    char folder[] = "/tmp/knotwise-start-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string log = std::string(folder) + "/first.log";
    const std::vector<std::string> args{
        "--headless", "--frames",     "1", "--prefs", std::string(folder) + "/preferences.db",
        "--assets",   KNOTWISE_ASSETS};
    // One frame of the first level does not win it: the run ends with 1 after the home page.
    Ended first = Run(KNOTWISE_EXE, args, log.c_str());
    std::stringstream said;
    said << std::ifstream(log).rdbuf();
    if (first.code != 1 || said.str().find("Level_001: still running") == std::string::npos)
        state.SkipWithError(("the game did not come up: " + said.str()).c_str());
    else if (!Time(state, KNOTWISE_EXE, args, 1))
        state.SkipWithError("the game failed to start");
    fs::remove_all(folder);
}
BENCHMARK(BM_HeadlessStartToHome)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
