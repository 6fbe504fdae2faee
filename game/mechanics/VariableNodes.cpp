/*
 * Changes a shared variable, or polls one until a comparison holds. Access goes through one helper
 * that checks the pointer and returns the variable itself, not a copy, so its other holders see
 * the change. The last node writes at initialisation or at the run, never at both.
 */
#include "game/mechanics/VariableNodes.h"

#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/math/Mathf.h"
#include "game/core/EditorReference.h"

namespace {

// Relies on RequireReference not returning when the pointer is null, as the next step dereferences
// it.
template <class Variable>
Variable& VariableOf(const Node& node, const std::shared_ptr<Variable>& variable,
                     std::string_view field) {
    RequireReference(node, variable != nullptr, field);
    return *variable;
}

}  // namespace

namespace Flow::Soap {

engine::Task<> AddFloatValue::OnRunning(engine::CancellationToken) {
    FloatVariable& v = VariableOf(*this, floatVariable, "floatVariable");
    // A negative `addValue` lowers the variable: 5 with -2 becomes 3.
    v.SetValue(v.value + addValue);
    co_return;
}

engine::Task<> SubtractFloatValue::OnRunning(engine::CancellationToken) {
    FloatVariable& v = VariableOf(*this, floatVariable, "floatVariable");
    v.SetValue(v.value - subtractValue);
    co_return;
}

engine::Task<> AddIntVariable::OnRunning(engine::CancellationToken) {
    IntVariable& v = VariableOf(*this, intVariable, "intVariable");
    // The sum must fit in an int, as it is formed before SetValue is called.
    v.SetValue(v.value + addValue);
    co_return;
}

engine::Task<> SetIntVariableValue::OnRunning(engine::CancellationToken) {
    VariableOf(*this, intVariable, "intVariable").SetValue(value);
    co_return;
}

bool WaitValueFloatVariable::Holds() const {
    const float v = VariableOf(*this, floatVariable, "floatVariable").value;
    switch (is) {
        case Is::Equal:
            return engine::Mathf::Approximately(v, expectedValue);
        // Strict, like the case below: a value equal to `expectedValue` meets neither.
        case Is::LessThan:
            return v < expectedValue;
        case Is::GreaterThan:
            return v > expectedValue;
    }
    throw std::out_of_range("is");
}

engine::Task<> WaitValueFloatVariable::OnRunning(engine::CancellationToken token) {
    // The variable is read anew at each poll, so a value that meets the condition only between two
    // polls is missed.
    auto holds = [this] { return Holds(); };
    co_await engine::WaitUntil(holds, engine::PollStage::Update, token);
}

}  // namespace Flow::Soap

namespace Soap {

engine::Task<> SetFloatVariableValue::OnInit(engine::CancellationToken token) {
    co_await Node::OnInit(token);
    if (setOnInit) VariableOf(*this, floatVariable, "floatVariable").SetValue(value);
}

engine::Task<> SetFloatVariableValue::OnRunning(engine::CancellationToken) {
    if (!setOnInit) VariableOf(*this, floatVariable, "floatVariable").SetValue(value);
    co_return;
}

}  // namespace Soap
