/*
 * Checks a table of currency amounts, the notices it raises and its saved JSON form. Adding and
 * subtracting first raise the general change notice and then the one for the direction with the
 * amount, while setting an amount or adding a currency is silent. The fixture writes the notices
 * into one list, so a test can compare both their content and their order. Amounts may go negative
 * but stop at the ends of int, and amount operations on a currency outside the table throw.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "game/core/CurrencyRepository.h"

namespace {

// The game's table: Hint and BoosterTimer, with every notice written down in order.
class CurrencyRepositoryTest : public ::testing::Test {
protected:
    CurrencyRepositoryTest() {
        repo.AddCurrency(CurrencyType::Hint, 0);
        repo.AddCurrency(CurrencyType::BoosterTimer, 0);
        // The change notice carries no amount, so 0 is written in its place.
        repo.OnCurrencyChanged().Add([this](CurrencyType c) { Note("changed", c, 0); });
        repo.OnAddCurrencyAmount().Add([this](CurrencyType c, int n) { Note("added", c, n); });
        repo.OnSubtractCurrencyAmount().Add(
            [this](CurrencyType c, int n) { Note("subtracted", c, n); });
    }
    // Builds entries such as "added 1 3": the notice, the number of the currency (Hint is 1,
    // BoosterTimer is 2) and the amount.
    void Note(const std::string& what, CurrencyType c, int n) {
        notices.push_back(what + " " + std::to_string(static_cast<int>(c)) + " " +
                          std::to_string(n));
    }

    CurrencyRepository repo;
    std::vector<std::string> notices;
};

TEST_F(CurrencyRepositoryTest, SubtractingBelowZeroGoesNegativeAndRaisesBothNotices) {
    // Subtracting does not check the balance, so a caller that must not overspend has to ask
    // IsEnough first.
    repo.SubtractAmount(CurrencyType::Hint, 1);
    EXPECT_EQ(-1, repo.GetAmount(CurrencyType::Hint));
    EXPECT_FALSE(repo.IsEnough(CurrencyType::Hint, 1));
    EXPECT_TRUE(repo.IsEnough(CurrencyType::Hint, -1));
    EXPECT_EQ((std::vector<std::string>{"changed 1 0", "subtracted 1 1"}), notices);
}

TEST_F(CurrencyRepositoryTest, AddingRaisesChangedThenAddedEvenForZero) {
    repo.AddAmount(CurrencyType::BoosterTimer, 0);
    repo.AddAmount(CurrencyType::Hint, 3);
    EXPECT_EQ(3, repo.GetAmount(CurrencyType::Hint));
    EXPECT_EQ((std::vector<std::string>{"changed 2 0", "added 2 0", "changed 1 0", "added 1 3"}),
              notices);
}

TEST_F(CurrencyRepositoryTest, AmountsStopAtTheEndsOfIntAndStillNotify) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Signed overflow is undefined in C++, so the limit must apply before a result is stored in an
    // int. For example, 0 - kMin is 2147483648, one above kMax, and must give kMax. The last two
    // cases land inside the range and must come out exact.
    struct Case {
        int held;
        bool add;
        int amount;
        int expected;
    } cases[] = {
        {kMax, true, 1, kMax},      {kMax - 1, true, 5, kMax},  {kMin, false, 1, kMin},
        {0, false, kMin, kMax},     {-5, true, kMin, kMin},     {kMax, false, -1, kMax},
        {kMax, true, -1, kMax - 1}, {kMin + 1, false, 1, kMin},
    };
    for (const Case& c : cases) {
        repo.SetAmount(CurrencyType::Hint, c.held);
        notices.clear();
        if (c.add)
            repo.AddAmount(CurrencyType::Hint, c.amount);
        else
            repo.SubtractAmount(CurrencyType::Hint, c.amount);
        EXPECT_EQ(repo.GetAmount(CurrencyType::Hint), c.expected)
            << c.held << (c.add ? " + " : " - ") << c.amount;
        // Both notices are due even when the limit leaves the amount as it was, as with kMax + 1.
        EXPECT_EQ(notices.size(), 2u);
    }
}

TEST_F(CurrencyRepositoryTest, SetAmountAndAddCurrencyRaiseNothing) {
    repo.SetAmount(CurrencyType::Hint, 2);
    repo.AddCurrency(CurrencyType::Hint, 10);  // already there: keeps 2
    EXPECT_EQ(2, repo.GetAmount(CurrencyType::Hint));
    EXPECT_TRUE(notices.empty());
}

TEST_F(CurrencyRepositoryTest, EveryAmountOperationOnACurrencyOutsideTheTableFails) {
    EXPECT_FALSE(repo.HasCurrency(CurrencyType::Coin));
    // Runs a call that must throw and compares the whole message; any other type of exception
    // passes through and fails the test.
    auto expectMissing = [](auto&& call) {
        try {
            call();
            FAIL() << "no failure";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ("Could not find currency of type Coin", e.what());
        }
    };
    expectMissing([&] { (void)repo.GetAmount(CurrencyType::Coin); });
    expectMissing([&] { repo.SetAmount(CurrencyType::Coin, 1); });
    expectMissing([&] { repo.AddAmount(CurrencyType::Coin, 1); });
    expectMissing([&] { repo.SubtractAmount(CurrencyType::Coin, 1); });
    expectMissing([&] { (void)repo.IsEnough(CurrencyType::Coin, 1); });
    EXPECT_TRUE(notices.empty());
    // The failed calls, SetAmount and AddAmount among them, must not have created an entry.
    EXPECT_FALSE(repo.HasCurrency(CurrencyType::Coin));
}

TEST_F(CurrencyRepositoryTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    CurrencyRepository fresh;
    fresh.AddCurrency(CurrencyType::Hint, 0);
    int second = 0;
    int secondId = 0;
    // The id is captured by reference because it is known only after the second listener is added.
    // The removal happens while the notice is being raised and must count for that same round.
    fresh.OnCurrencyChanged().Add(
        [&](CurrencyType) { fresh.OnCurrencyChanged().Remove(secondId); });
    secondId = fresh.OnCurrencyChanged().Add([&](CurrencyType) { ++second; });
    fresh.AddAmount(CurrencyType::Hint, 1);
    EXPECT_EQ(0, second);
}

TEST(CurrencyRepositorySavedForm, WritesNamesInTableOrderAndReadsThemBack) {
    CurrencyRepository repo;
    repo.AddCurrency(CurrencyType::Hint, 3);
    repo.AddCurrency(CurrencyType::BoosterTimer, 0);
    const std::string text = engine::ToJson(repo);
    EXPECT_EQ(R"({"repository":{"Hint":3,"BoosterTimer":0}})", text);

    auto back =
        engine::FromJson<CurrencyRepository>(R"({"repository":{"BoosterTimer":4,"Hint":-2}})");
    EXPECT_EQ(4, back.GetAmount(CurrencyType::BoosterTimer));
    EXPECT_EQ(-2, back.GetAmount(CurrencyType::Hint));
    // The order read from the text becomes the table order and is written back unchanged, not
    // sorted by name or enum value.
    EXPECT_EQ(R"({"repository":{"BoosterTimer":4,"Hint":-2}})", engine::ToJson(back));
}

TEST(CurrencyRepositorySavedForm, SkipsAnUnknownCurrencyWithAWarning) {
    engine::LogCapture log;
    auto repo = engine::FromJson<CurrencyRepository>(R"({"repository":{"Gem":9,"Hint":1}})");
    EXPECT_EQ(1, repo.GetAmount(CurrencyType::Hint));
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "Gem"));
    // The skipped currency is not kept, so the next save drops it from the text.
    EXPECT_EQ(R"({"repository":{"Hint":1}})", engine::ToJson(repo));
}

}  // namespace
