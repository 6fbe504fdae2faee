#pragma once
// The names of the messages on the event bus, each with its one payload type, and the game's way
// onto the bus. A message is a constant whose type carries its payload, so subscribing or
// broadcasting a message with any other payload does not compile:
//
//     Messenger::Broadcast(Message::PlayLevel, 2);
//     Messenger::AddListener(Message::SetWinText, [this](const std::string& t) { ... }, this);

#include <array>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/events/MessageBus.h"
#include "game/core/CurrencyType.h"

// A message of the bus carrying P (void for none). The text is what the bus matches, exactly.
template <class P>
struct MessageName {
    static_assert(std::is_void_v<P> || engine::detail::kAllowedPayload<P>,
                  "a message carries nothing, an int, float, string or enum");
    using Payload = P;
    std::string_view name;
};

// The one list of messages: each name with its payload. Every other list is made from it.
#define KW_MESSAGES(X)                          \
    X(LevelWin, void)                           \
    X(LevelLose, void)                          \
    X(PlayNextLevel, void)                      \
    X(PlayLevel, int)                           \
    X(PlayLevelById, std::string)               \
    X(CleanLevel, void)                         \
    X(StopCoolDown, void)                       \
    X(Replay, void)                             \
    X(Hint, void)                               \
    X(ShowHint, void)                           \
    X(ShowAnswer, void)                         \
    X(Skip, void)                               \
    X(ClickSelectLevel, void)                   \
    X(PercentageTimeRemain, float)              \
    X(ShowWrongIcon, void)                      \
    X(IncreaseProgression, void)                \
    X(SetNumberProgression, int)                \
    X(SetWinText, std::string)                  \
    X(SetLosingReason, std::string)             \
    X(StopCurrentVoiceSound, void)              \
    X(SetQuoteTextThenShow, std::string)        \
    X(GetCurrentLevelIndex, int)                \
    X(UnlockLevelByAds, std::string)            \
    X(TimeUp, void)                             \
    X(ClaimedStars, int)                        \
    X(ReplayCompletedLevel, void)               \
    X(Rate, void)                               \
    X(UnlockedAllLevelsByAds, void)             \
    X(WatchAdsToUseCurrencyPower, CurrencyType) \
    X(QuestCompleted, void)                     \
    X(DisableCounterText, void)

namespace Message {
// Each constant's text is its own name.
#define KW_MESSAGE_CONSTANT(id, P) inline constexpr MessageName<P> id{#id};
KW_MESSAGES(KW_MESSAGE_CONSTANT)
#undef KW_MESSAGE_CONSTANT

// Every message's text, in list order (for tests and diagnostics).
#define KW_MESSAGE_TEXT(id, P) id.name,
inline constexpr auto AllNames = std::to_array<std::string_view>({KW_MESSAGES(KW_MESSAGE_TEXT)});
#undef KW_MESSAGE_TEXT
}  // namespace Message

namespace detail {
// The parameter of a callable taking one value of a known type; none for a generic, overloaded or
// noexcept one, which is then only checked for being callable with the payload.
template <class Fn>
struct FnParam {};
template <class R, class A>
struct FnParam<R(A)> {
    using type = A;
};
template <class R, class A>
struct FnParam<R(A) const> {
    using type = A;
};
template <class F>
struct SoleParam {};
template <class Fn>
struct SoleParam<Fn*> : FnParam<Fn> {};
template <class C, class Fn>
struct SoleParam<Fn C::*> : FnParam<Fn> {};
template <class F>
concept HasCallOperator = requires {
    &F::operator();
};
template <HasCallOperator F>
struct SoleParam<F> : SoleParam<decltype(&F::operator())> {};
template <class F>
concept HasSoleParam = requires {
    typename SoleParam<F>::type;
};

template <class F, class P>
concept TakesExactly =
    !HasSoleParam<F> || std::same_as<std::remove_cvref_t<typename SoleParam<F>::type>, P>;

// A listener of a message carrying P: callable with the payload and, when its parameter type can
// be read, taking exactly P (an int listener does not listen to a float message).
template <class F, class P>
concept ListenerOf = !std::is_void_v<P> && std::is_invocable_v<std::remove_cvref_t<F>&, const P&> &&
                     TakesExactly<std::remove_cvref_t<F>, P>;

// A payload argument of a message carrying P: any spelling of a text for a text, else exactly P.
template <class A, class P>
concept PayloadArgOf = !std::is_void_v<P> && std::same_as<engine::detail::PayloadType<A>, P>;
}  // namespace detail

// The bus as the game uses it: only the messages of Message, each with its own payload type.
class Messenger {
public:
    using ListenerId = engine::MessageBus::ListenerId;

    static ListenerId AddListener(MessageName<void> message, std::function<void()> listener,
                                  const engine::Object* owner = nullptr) {
        return Bus().AddListener(message.name, std::move(listener), owner);
    }
    template <class P, detail::ListenerOf<P> F>
    static ListenerId AddListener(MessageName<P> message, F&& listener,
                                  const engine::Object* owner = nullptr) {
        return Bus().AddListener<P>(message.name, std::function<void(P)>(std::forward<F>(listener)),
                                    owner);
    }

    template <class P>
    static bool RemoveListener(MessageName<P> message, ListenerId id) {
        return Bus().RemoveListener(message.name, id);
    }

    static void Broadcast(MessageName<void> message) { Bus().Broadcast(message.name); }
    template <class P, detail::PayloadArgOf<P> A>
    static void Broadcast(MessageName<P> message, A&& payload) {
        Bus().Broadcast(message.name, std::forward<A>(payload));
    }

private:
    static engine::MessageBus& Bus() { return engine::MessageBus::Current(); }
};
