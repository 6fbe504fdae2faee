#pragma once
// Tables that live as long as the process: registries of services, the preference store in use,
// the wall clock, the layer names. Each one registers how it is put back to the state a process
// starts in, so a test program can give every test a fresh process's tables (the test main calls
// ResetProcessTables() around each test) and a whole-game test can start the game a second time.

namespace engine {

// Returns true so that a table can register from a static initialiser:
//     static const bool kReset = engine::RegisterProcessTable([] { Table::Clear(); });
bool RegisterProcessTable(void (*reset)());
// Puts every registered table back, in registration order.
void ResetProcessTables();

}  // namespace engine
