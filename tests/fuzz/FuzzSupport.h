#pragma once
// What the fuzz targets share. Each target is one LLVMFuzzerTestOneInput: it feeds its input to
// a reader, catches the errors the reader documents and checks what must hold of the result. An
// escaping exception, a failed check, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A property that failed: reported like a crash, so the fuzzer keeps the input.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines cost time and say nothing here; targets that count them push their own capture.
inline void SilenceLog() {
    static const int sink = engine::Log::PushSink([](const engine::LogLine&) {});
    (void)sink;
}

}  // namespace fuzz
