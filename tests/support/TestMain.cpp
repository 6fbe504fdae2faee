#include <gtest/gtest.h>

#include "engine/core/ProcessTables.h"

namespace {

// Every test starts and ends with the process-wide tables as a new process has them, so no
// fixture has to remember which registries, clocks or layer tables to put back.
class FreshTables : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::ResetProcessTables(); }
    void OnTestEnd(const testing::TestInfo&) override { engine::ResetProcessTables(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshTables);
    return RUN_ALL_TESTS();
}
