/*
 * Pairs the quests with their progress by position, draws the day's quests and passes services on
 * to them. Init and GetProgressions use the same order, so a list taken from one can be given back
 * to the other. Quests are shared pointers and are compared by identity, so two quests with equal
 * contents count as different.
 */
#include "game/dailyquest/DailyQuestContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/core/ListExtension.h"
#include "game/dailyquest/NullQuestProgression.h"

void DailyQuestContainer::Init(
    const std::vector<std::shared_ptr<IQuestProgression>>& progressions) {
    // With 5 quests and 3 saved progressions n is 3: quests 0 to 2 resume, while 3 and 4 get the
    // null progression.
    const size_t n = std::min(quests.size(), progressions.size());
    for (size_t i = 0; i < n; ++i) quests[i]->Init(progressions[i]);
    for (size_t i = n; i < quests.size(); ++i) quests[i]->Init(NullQuestProgression::Instance());
}

std::vector<std::shared_ptr<IQuestProgression>> DailyQuestContainer::GetProgressions() const {
    std::vector<std::shared_ptr<IQuestProgression>> list;
    // Sets capacity only; the list still ends up with exactly one entry for each quest.
    list.reserve(std::max<size_t>(10, quests.size()));
    for (const auto& quest : quests) list.push_back(quest->GetProgression());
    return list;
}

void DailyQuestContainer::ChooseAndInitRandomQuests(int count) {
    chosenQuests = ListExtension::GetRandom(quests, count, false);
    // The chosen quests are initialised first, in the order drawn. The loop after it skips them,
    // so with 10 quests and 3 drawn it starts the other 7 and none is initialised twice.
    for (const auto& quest : chosenQuests) quest->Init(NullQuestProgression::Instance());
    for (const auto& quest : quests)
        if (std::find(chosenQuests.begin(), chosenQuests.end(), quest) == chosenQuests.end())
            quest->Init(NullQuestProgression::Instance());
}

std::shared_ptr<Quest> DailyQuestContainer::GetQuestByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(quests.size()))
        throw std::out_of_range("Quest index " + std::to_string(index) + " is out of range");
    return quests[index];
}

int DailyQuestContainer::IndexOf(const std::shared_ptr<Quest>& quest) const {
    auto it = std::find(quests.begin(), quests.end(), quest);
    return it == quests.end() ? -1 : static_cast<int>(it - quests.begin());
}

void DailyQuestContainer::AddQuest(std::shared_ptr<Quest> quest) {
    if (IndexOf(quest) < 0) quests.push_back(std::move(quest));
}

void DailyQuestContainer::RemoveQuest(const std::shared_ptr<Quest>& quest) {
    auto it = std::find(quests.begin(), quests.end(), quest);
    // Each later quest moves down one index. Since the position is the identity in saved progress,
    // only the last quest can go without changing what the others resume from.
    if (it != quests.end()) quests.erase(it);
}

// Reaches only the quests listed at the time of the call; one added later has not been given the
// service.
void DailyQuestContainer::Inject(std::shared_ptr<ICurrencyRepository> currencyRepository) {
    for (const auto& quest : quests) quest->SetDependency(currencyRepository);
}

void DailyQuestContainer::Inject(std::shared_ptr<LevelRepository> levelRepository) {
    for (const auto& quest : quests) quest->SetDependency(levelRepository);
}
