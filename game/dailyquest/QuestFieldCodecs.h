#pragma once
// Quest assets hold plain polymorphic objects (their progression, their invoker, conditions and
// rewards) inline, each naming its class with "$type" as in the saved form:
//
//     "progression": {"$type": "Game.DailyQuest.QuestProgression, Game"}
//
// The class is resolved through the closed JSON type table, so an asset can name only the
// classes registered as kinds of the field's declared type.

#include <memory>

#include "engine/assets/FieldCodec.h"
#include "engine/data/Json.h"
#include "game/dailyquest/IQuestProgression.h"
#include "game/dailyquest/IQuestProgressionInvoker.h"
#include "game/dailyquest/IQuestReward.h"
#include "game/dailyquest/QuestCondition.h"

namespace engine {

template <class B>
struct JsonTypedFieldCodec {
    static void Read(std::shared_ptr<B>& value, const Json& json, ReadContext& ctx) {
        try {
            value = FromJsonValue<std::shared_ptr<B>>(json);
        } catch (const JsonReadError& e) {
            ctx.Fail(e.what());
        }
    }
};

template <>
struct FieldCodec<std::shared_ptr<IQuestProgression>> : JsonTypedFieldCodec<IQuestProgression> {};
template <>
struct FieldCodec<std::shared_ptr<IQuestProgressionInvoker>>
    : JsonTypedFieldCodec<IQuestProgressionInvoker> {};
template <>
struct FieldCodec<std::shared_ptr<IQuestCondition>> : JsonTypedFieldCodec<IQuestCondition> {};
template <>
struct FieldCodec<std::shared_ptr<IQuestReward>> : JsonTypedFieldCodec<IQuestReward> {};

}  // namespace engine
