#pragma once
// Event lists wired in data: each listener set in a file names a target (an object or component
// of the same file) and a public method of its class, called through the class's method table,
// with an optional constant argument, or a list of two constants for a method of two parameters.
// Code adds listeners of its own as functions, in an engine listener list
// (engine/events/ListenerList.h): bound to an owner if given, a failing one logged. Invoking calls
// the listeners set in data, then those added in code, each in the order they were added; a
// listener whose target or owner is destroyed is skipped. A listener added during an invoke waits
// for the next one, unless a data listener adds it in code before the code listeners' turn; one
// removed during an invoke is not called after its removal.
//
//     WiredEvent<> onClick;         // listeners take no argument
//     WiredEvent<float> onChanged;  // listeners may take the float, or a constant, or nothing
//
// In a file, a list of listeners:
//     "onClick": [{"target": 12, "method": "Show"}, {"target": 3, "method": "SetActive",
//                 "argument": false}, {"target": 7, "method": "UseCurrency",
//                 "arguments": ["Hint", 1]}]
//
// Copying a component (Instantiate) copies the listeners set in data, their targets remapped into
// the copy; listeners added in code stay with the original.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"

namespace engine {

class WiredEventBase {
public:
    using ListenerId = engine::ListenerId;

    struct DataListener {
        Ref<Object> target;
        std::string method;
        MethodArg argument;                // monostate: none given
        std::vector<MethodArg> arguments;  // the constants of a method of two parameters
        const MethodInfo* resolved = nullptr;
        ArgKind passed = ArgKind::None;  // what the event hands on (see WiredEventBase::passed_)
    };

    // A listener as data sets it, for events built in code. Throws std::invalid_argument when
    // the target's class has no such bindable method or the argument does not fit it.
    void AddPersistentListener(Object* target, std::string method, MethodArg argument = {});
    void AddPersistentListener(Object* target, std::string method,
                               std::vector<MethodArg> arguments);
    size_t persistentCount() const { return data_.size(); }
    const std::vector<DataListener>& persistentListeners() const { return data_; }

    // File reading and copying (the field codec).
    void ReadListeners(const Json& value, ReadContext& ctx);
    void RemapTargets(const CloneMap& map);

protected:
    explicit WiredEventBase(ArgKind passed) : passed_(passed) {}
    WiredEventBase(const WiredEventBase& other) : data_(other.data_), passed_(other.passed_) {}
    WiredEventBase& operator=(const WiredEventBase& other) {
        data_ = other.data_;
        return *this;
    }
    ~WiredEventBase() = default;

    // Calls the data listeners; `value` is what the event passes (monostate for none).
    void InvokeData(const MethodArg& value) const;

private:
    // Sets the target and `resolved`; false with a reason when the method or argument is wrong.
    static bool Resolve(DataListener& l, Object* target, std::string& reason);
    static bool BindTarget(void* slot, Object* target, std::string& reason);

    std::vector<DataListener> data_;
    ArgKind passed_;  // the kind of the event's own argument that a method may receive
};

template <class... A>
class WiredEvent : public WiredEventBase {
    static_assert(sizeof...(A) <= 1, "an event passes at most one value");

public:
    WiredEvent() : WiredEventBase(Passed()) {}

    // A listener given an owner is dropped once the owner is destroyed.
    ListenerId AddListener(std::function<void(A...)> fn, const Object* owner = nullptr) {
        return code_.Add(std::move(fn), owner);
    }
    bool RemoveListener(ListenerId id) { return code_.Remove(id); }
    // Removes the listeners added in code; those set in data stay.
    void RemoveAllListeners() { code_.Clear(); }
    size_t listenerCount() const { return code_.size(); }

    void Invoke(A... args) {
        if constexpr (sizeof...(A) == 1 && Passed() != ArgKind::None)
            InvokeData(MethodArg(args...));
        else
            InvokeData(MethodArg());
        code_.Raise(args...);
    }

private:
    static constexpr ArgKind Passed() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else  // None for a value methods cannot take: they get a constant or nothing
            return ArgKindOf<std::decay_t<A>...>();
    }
    // A copy of the event starts without them: they stay with the original.
    ListenerList<A...> code_{"wired event listener"};
};

template <class... A>
struct FieldCodec<WiredEvent<A...>> {
    static void Read(WiredEvent<A...>& e, const Json& j, ReadContext& ctx) {
        e.ReadListeners(j, ctx);
    }
    static void Remap(WiredEvent<A...>& e, const CloneMap& map) { e.RemapTargets(map); }
};

}  // namespace engine
