#pragma once
// Listeners of a notice raised by code: a currency change, a language change, a variable's new
// value. The engine's listener list (engine/events/ListenerList.h) with the names the game uses:
// Add returns the id that Remove takes; a notice goes to the listeners in the order they were
// added, over the list as it was when the notice began, and one removed meanwhile is not called
// after its removal. A listener added with an owner dies with it; one that throws is logged and
// the others still hear the notice. A copy of an event starts without listeners.

#include "engine/events/ListenerList.h"

template <class... Args>
class Event : public engine::ListenerList<Args...> {
public:
    using Listener = typename engine::ListenerList<Args...>::Handler;

    Event() : engine::ListenerList<Args...>("event listener") {}

    void Invoke(Args... args) { this->Raise(args...); }
    bool empty() const { return this->size() == 0; }
};
