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
#include "engine/graphics/Sprite.h"
#include "game/dailyquest/IQuestProgression.h"
#include "game/dailyquest/IQuestProgressionInvoker.h"
#include "game/dailyquest/IQuestReward.h"
#include "game/dailyquest/QuestCondition.h"

// Gives a reward of this game's kinds its picture; false for a kind without one.
bool SetQuestRewardIcon(IQuestReward& reward, std::shared_ptr<engine::Sprite> icon);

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
// A reward's picture is an asset, which the JSON codec cannot load: the asset reader reads it,
// the type table still picks the class from the rest.
template <>
struct FieldCodec<std::shared_ptr<IQuestReward>> {
    static void Read(std::shared_ptr<IQuestReward>& value, const Json& json, ReadContext& ctx) {
        if (!json.is_object() || !json.contains("icon")) {
            JsonTypedFieldCodec<IQuestReward>::Read(value, json, ctx);
            return;
        }
        std::shared_ptr<Sprite> icon;
        {
            auto scope = ctx.Member("icon");
            FieldCodec<std::shared_ptr<Sprite>>::Read(icon, json["icon"], ctx);
        }
        Json rest = json;
        rest.erase("icon");
        JsonTypedFieldCodec<IQuestReward>::Read(value, rest, ctx);
        if (value && !SetQuestRewardIcon(*value, std::move(icon)))
            ctx.Fail("this kind of reward has no icon");
    }
};

}  // namespace engine
