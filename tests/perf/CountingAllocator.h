#pragma once
// Counts the heap allocations the main thread makes between Start and Stop. The program's global
// operator new is replaced (CountingAllocator.cpp), so the count sees every std::vector, string,
// std::function and coroutine frame, wherever it comes from. The call stacks of the first few are
// kept, so a failing test shows where they come from.

#include <cstddef>
#include <string>

namespace counting {

void Start();
// The allocations since Start.
std::size_t Stop();
// The call stacks of the first allocations counted, one line a frame, each stack after a blank
// line (addresses resolve with addr2line against the test program).
std::string Stacks();

}  // namespace counting
