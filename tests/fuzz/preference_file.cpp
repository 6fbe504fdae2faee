// The preference store's opening of an arbitrary file: it never fails; a file set aside is the
// input byte for byte; a store it opens for writing takes a Save that the next opening finds,
// without a word of complaint.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/data/PreferenceStore.h"

namespace {

// One folder for the whole run, removed at exit (kept on the heap: the exit handler may run
// after the statics are gone).
const std::filesystem::path& Folder() {
    static const std::filesystem::path* folder = [] {
        // Memory-backed where there is such a folder: every input syncs the file a few times.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "preference-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return made;
    }();
    return *folder;
}

// A check that, failing, shows what the store said first.
void Check(bool holds, const char* what, const engine::LogCapture& log) {
    if (!holds)
        for (const auto& line : log.lines()) std::fprintf(stderr, "log: %s\n", line.text.c_str());
    fuzz::Check(holds, what);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::filesystem::path file = folder / "prefs.db";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << input;

    bool writable = false;
    {
        engine::LogCapture log;
        auto store = engine::PreferenceStore::Open(file);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("prefs.db.invalid-", 0) == 0 &&
                entry.path().string().find("-wal") == std::string::npos)
                Check(ReadAll(entry.path()) == input, "the file set aside is the input", log);
        }
        Check(store->File() == file, "a file in a folder we may write is used", log);
        Check(!store->IsReadOnly(), "a file in a folder we may write is written", log);
        store->SetInt("fuzz.written", 7);
        writable = store->Save();
        Check(writable, "a store opened for writing saves", log);
    }
    if (writable) {
        engine::LogCapture log;
        auto again = engine::PreferenceStore::Open(file);
        Check(again->GetInt("fuzz.written") == 7, "what was saved is there", log);
        Check(log.lines().empty(), "a file we saved opens without a word", log);
    }
    return 0;
}
