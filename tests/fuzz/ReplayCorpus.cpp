// Feeds every file of a fuzz target's corpus to the target as a plain test, so what the fuzzer
// found once stays fixed. No fuzzing engine: the build names the folder (FUZZ_CORPUS); files or
// folders given on the command line are replayed instead (to look at a finding).

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzSupport.h"

namespace {

// The file being replayed, told on a crash, which ends the program before any test output.
char current[4096];
size_t currentLength = 0;

void TellFile(int signal) {
    static const char head[] = "\ncrashed while replaying ";
    ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
    ignored = write(STDERR_FILENO, current, currentLength);
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// The folders or files to replay: those given on the command line, else the corpus.
std::vector<std::string> sources;

TEST(FuzzCorpus, EveryFileReplaysCleanly) {
    std::vector<std::filesystem::path> files;
    for (const std::string& source : sources) {
        if (!std::filesystem::is_directory(source)) {
            files.emplace_back(source);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no seeds in " << FUZZ_CORPUS;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        std::string name = file.string();
        currentLength = std::min(name.size(), sizeof current);
        std::memcpy(current, name.data(), currentLength);
        try {
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << name << ": an exception that is not a std::exception";
        }
    }
    static const char after[] = "(the end, after every file)";
    currentLength = sizeof after - 1;
    std::memcpy(current, after, currentLength);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) sources.emplace_back(argv[i]);
    if (sources.empty()) sources.emplace_back(FUZZ_CORPUS);
    // The sanitizers handle faults themselves and then abort; keep their handlers.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_DFL) ::signal(signal, TellFile);
    }
    return RUN_ALL_TESTS();
}
