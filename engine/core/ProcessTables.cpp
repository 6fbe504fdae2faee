#include "engine/core/ProcessTables.h"

#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& Tables() {
    static std::vector<void (*)()> tables;  // made on first use: registrations run at static init
    return tables;
}
}  // namespace

bool RegisterProcessTable(void (*reset)()) {
    Tables().push_back(reset);
    return true;
}

void ResetProcessTables() {
    for (auto reset : Tables()) reset();
}

}  // namespace engine
