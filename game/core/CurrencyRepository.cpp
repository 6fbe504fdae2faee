/*
 * Keeps an amount per currency; reads and changes of a held amount go through Amount, which throws
 * before anything is written when the currency is absent. Adding and subtracting store the clamped
 * result first and raise the notices afterwards, so a listener that asks for the amount sees the
 * new one. For saving, the enum keys are turned into names, and loading turns them back.
 */
#include "game/core/CurrencyRepository.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/Format.h"

void CurrencyRepository::AddCurrency(CurrencyType currency, int amount) {
    repository.Insert(currency, amount);
}

bool CurrencyRepository::HasCurrency(CurrencyType currency) const {
    return repository.Contains(currency);
}

int CurrencyRepository::GetAmount(CurrencyType currency) const {
    // Amount is non-const because it hands out a writable reference; here the value is only copied
    // out, so the table stays as it was.
    return const_cast<CurrencyRepository*>(this)->Amount(currency);
}

void CurrencyRepository::SetAmount(CurrencyType currency, int amount) {
    Amount(currency) = amount;
}

namespace {

// Amounts stop at the ends of int: a saved extreme plus one must not wrap to a debt.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyRepository::AddAmount(CurrencyType currency, int amount) {
    int& held = Amount(currency);
    // Widening to 64 bits before adding keeps the sum itself from overflowing: 2147483647 + 1
    // becomes 2147483648 there, and is then clamped to 2147483647.
    held = Saturated(int64_t{held} + amount);
    onCurrencyChanged_.Invoke(currency);
    // Listeners get the amount asked for, which differs from the real change when the total was
    // clamped.
    onAddCurrencyAmount_.Invoke(currency, amount);
}

void CurrencyRepository::SubtractAmount(CurrencyType currency, int amount) {
    int& held = Amount(currency);
    // Zero is no limit: 3 minus 5 is stored as -2.
    held = Saturated(int64_t{held} - amount);
    onCurrencyChanged_.Invoke(currency);
    onSubtractCurrencyAmount_.Invoke(currency, amount);
}

bool CurrencyRepository::IsEnough(CurrencyType currency, int value) const {
    return GetAmount(currency) >= value;
}

int& CurrencyRepository::Amount(CurrencyType currency) {
    if (int* amount = repository.Find(currency)) return *amount;
    throw std::out_of_range(engine::Format("Could not find currency of type {0}", currency));
}

CurrencyRepository::SavedTable CurrencyRepository::SavedRepository() const {
    SavedTable saved;
    for (const auto& [currency, amount] : repository) {
        auto name = engine::EnumToName(currency);
        // Only a value cast from a number could lack a name; it has no saved form.
        if (name) saved[std::string(*name)] = amount;
    }
    return saved;
}

void CurrencyRepository::LoadRepository(SavedTable saved) {
    // The saved table replaces the current one whole, so a currency missing from the save is gone
    // afterwards and GetAmount throws for it.
    repository.Clear();
    for (const auto& [name, amount] : saved) {
        if (auto currency = engine::EnumFromName<CurrencyType>(name)) {
            repository[*currency] = amount;
        } else {
            engine::Log::Warning("CurrencyRepository: skipped the unknown currency \"" + name +
                                 "\" of the saved table");
        }
    }
}

void CurrencyRepository::DescribeJson(engine::JsonMembers<CurrencyRepository>& m) {
    m.Property("repository", &CurrencyRepository::SavedRepository,
               &CurrencyRepository::LoadRepository);
}
