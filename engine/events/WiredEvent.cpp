/*
 * Checks listeners described by data once, when they are bound, so that invoking them needs no
 * lookup. Listeners come from code through AddPersistentListener or from a file through
 * ReadListeners and BindTarget; both ways end in Resolve, which matches method and argument and
 * stores the method entry. InvokeData then chooses between the constants and the event's own value
 * by the same rules that Resolve checked, so the two must change together.
 */
#include "engine/events/WiredEvent.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/CloneMap.h"

namespace engine {

bool WiredEventBase::Resolve(DataListener& l, Object* target, std::string& reason) {
    const TypeInfo* type = TypeRegistry::Instance().FindFor(*target);
    if (!type) {
        reason = "the class of the target (" + fieldio::TypeName(typeid(*target)) +
                 ") is not registered";
        return false;
    }
    const MethodInfo* m = type->FindMethod(l.method);
    if (!m) {
        reason = type->name() + " has no bindable method " + l.method;
        return false;
    }
    bool given = !std::holds_alternative<std::monostate>(l.argument);
    // A method of two parameters takes both from the constants; the event's own value is never
    // handed to it.
    if (m->arity == 2) {
        if (given || l.arguments.size() != 2) {
            reason = l.method + " takes two arguments: give them as \"arguments\"";
            return false;
        }
        if (!m->fits(l.arguments)) {
            reason = l.method + " cannot take these arguments";
            return false;
        }
    } else if (!l.arguments.empty()) {
        reason = l.method + " takes one argument at most: give it as \"argument\"";
        return false;
    } else if (m->arg == ArgKind::None) {
        // A method without argument fits any event, as the event's value is simply not passed on.
        if (given) {
            reason = l.method + " takes no argument";
            return false;
        }
    } else if (given) {
        // A whole number in a file may feed a float parameter.
        if (m->arg == ArgKind::Float && std::holds_alternative<int>(l.argument))
            l.argument = static_cast<float>(std::get<int>(l.argument));
        // Comparing the indexes relies on the alternatives of MethodArg standing in the same order
        // as the values of ArgKind. A constant 2 for a float method has become 2.0f by now and
        // fits, while 2.5 for an int method is refused.
        if (l.argument.index() != static_cast<size_t>(m->arg)) {
            reason = l.method + " takes " + ToString(m->arg) + ", the argument is not one";
            return false;
        }
    } else if (m->arg != l.passed) {
        // With no constant the event's value must match exactly; the widening above is for
        // constants only, so an event passing an int cannot feed a float method.
        reason = l.method + " takes " + ToString(m->arg) + " and the event passes " +
                 ToString(l.passed) + ": give an argument";
        return false;
    }
    // Set only after every check has passed, and both together: InvokeData skips a listener that
    // lacks either.
    l.target.Reset(target);
    l.resolved = m;
    return true;
}

bool WiredEventBase::BindTarget(void* slot, Object* target, std::string& reason) {
    auto& listener = *static_cast<DataListener*>(slot);
    if (Resolve(listener, target, reason)) return true;
    // An object without the method stands for its first component that has it.
    for (Object* c : fieldio::ComponentsOf(target)) {
        // The first component with a method of that name decides: if the argument does not fit it,
        // binding fails and later components are not tried. When none has the method, the reason
        // from the first attempt stands.
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*c);
        if (type && type->FindMethod(listener.method)) return Resolve(listener, c, reason);
    }
    return false;
}

// The target itself must have the method; its components are not searched as in BindTarget. A
// refused listener throws before the list is touched.
void WiredEventBase::AddPersistentListener(Object* target, std::string method, MethodArg argument) {
    DataListener l{{}, std::move(method), std::move(argument), {}, nullptr, passed_};
    std::string reason;
    if (!target) throw std::invalid_argument("A listener needs a target");
    if (!Resolve(l, target, reason)) throw std::invalid_argument(reason);
    data_.push_back(std::move(l));
}

void WiredEventBase::AddPersistentListener(Object* target, std::string method,
                                           std::vector<MethodArg> arguments) {
    // An empty list counts as no argument, and a list that is not empty fits only a method of two
    // parameters.
    DataListener l{{}, std::move(method), {}, std::move(arguments), nullptr, passed_};
    std::string reason;
    if (!target) throw std::invalid_argument("A listener needs a target");
    if (!Resolve(l, target, reason)) throw std::invalid_argument(reason);
    data_.push_back(std::move(l));
}

namespace {
// A constant of a listener: a bool, number or string.
MethodArg ReadConstant(const Json& v, ReadContext& ctx) {
    if (v.is_boolean()) return v.get<bool>();
    // Tested before is_number, which is true for integers as well: 1 stays an int, while 1.0 is
    // read as a float.
    if (v.is_number_integer()) return fieldio::ReadInt(v, ctx);
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("expected a bool, number or string");
    return {};
}
}  // namespace

void WiredEventBase::ReadListeners(const Json& value, ReadContext& ctx) {
    size_t n = fieldio::ArraySize(value, ctx);
    data_.clear();
    // Sized once up front, because each entry's address is handed out below as the slot for
    // BindTarget and growing the list would move the entries.
    data_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        auto item = ctx.Index(i);
        const Json& entry = value[i];
        fieldio::ExpectObject(entry, ctx);
        DataListener& l = data_[i];
        // Resolve compares the method with this kind when no constant is given, so it must be set
        // before the target is bound.
        l.passed = passed_;
        bool hasMethod = false;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            auto scope = ctx.Member(it.key());
            const Json& v = it.value();
            if (it.key() == "target") {
                ctx.ReadLocalReference(v, &l, &BindTarget);
            } else if (it.key() == "method") {
                l.method = fieldio::ReadString(v, ctx);
                hasMethod = true;
            } else if (it.key() == "argument") {
                l.argument = ReadConstant(v, ctx);
            } else if (it.key() == "arguments") {
                size_t count = fieldio::ArraySize(v, ctx);
                l.arguments.clear();
                for (size_t k = 0; k < count; ++k) {
                    auto at = ctx.Index(k);
                    l.arguments.push_back(ReadConstant(v[k], ctx));
                }
            } else {
                ctx.Fail("unknown member of a listener (target, method, argument, arguments)");
            }
        }
        // Only the method is required. An entry without a target stays unresolved, and InvokeData
        // passes over it.
        if (!hasMethod) ctx.Fail("missing member \"method\"");
    }
}

void WiredEventBase::RemapTargets(const CloneMap& map) {
    // `resolved` is kept as it is, so the remapped target must be of the same class as the old
    // one.
    for (DataListener& l : data_) map.Remap(l.target);
}

void WiredEventBase::InvokeData(const MethodArg& value) const {
    // Walk by index over the count at the start: listeners added meanwhile wait for the next call.
    size_t n = data_.size();
    // The second test covers a call that shortens the list.
    for (size_t i = 0; i < n && i < data_.size(); ++i) {
        const DataListener& l = data_[i];
        Object* target = l.target.object();
        if (!target || !l.resolved) continue;
        // This refers to the entry `resolved` points to, not to the list, so it stays valid when
        // the list moves.
        const MethodInfo& m = *l.resolved;
        if (m.arity == 2) {
            std::vector<MethodArg> constants = l.arguments;  // as below: the list may move
            m.invokeList(target, constants);
        } else if (m.arg == ArgKind::None) {
            m.invoke(target, MethodArg());
        } else if (!std::holds_alternative<std::monostate>(l.argument)) {
            MethodArg constant = l.argument;  // the call may add listeners and move the list
            m.invoke(target, constant);
        } else {
            // Resolve has already matched the kind of the event's value to the method.
            m.invoke(target, value);
        }
    }
}

}  // namespace engine
