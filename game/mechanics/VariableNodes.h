#pragma once
// Level nodes that change, or wait on, the shared data-asset variables that other objects of the
// level read (speeds, reaches, progress bars). Every change goes through SetValue, so the
// variable's change event fires even when the value stays the same.

#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/data/EnumNames.h"
#include "game/core/FloatVariable.h"
#include "game/core/IntVariable.h"
#include "game/mechanics/Node.h"

namespace Flow::Soap {

class AddFloatValue : public Node {
public:
    std::shared_ptr<FloatVariable> floatVariable;
    float addValue = 0;

    KW_REFLECT(Flow::Soap::AddFloatValue, Node, floatVariable, addValue)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Nothing clamps: the variable may go below zero.
class SubtractFloatValue : public Node {
public:
    std::shared_ptr<FloatVariable> floatVariable;
    float subtractValue = 0;

    KW_REFLECT(Flow::Soap::SubtractFloatValue, Node, floatVariable, subtractValue)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class AddIntVariable : public Node {
public:
    std::shared_ptr<IntVariable> intVariable;
    int addValue = 0;

    KW_REFLECT(Flow::Soap::AddIntVariable, Node, intVariable, addValue)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetIntVariableValue : public Node {
public:
    std::shared_ptr<IntVariable> intVariable;
    int value = 0;

    KW_REFLECT(Flow::Soap::SetIntVariableValue, Node, intVariable, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Polls once a frame, at the update step, until the variable compares with `expectedValue` as
// `is` says; a condition true already ends the wait at the first poll, not in the call. Equal is
// Mathf::Approximately, so ten additions of 0.1 reach 1 while 0 matches only 0.
class WaitValueFloatVariable : public Node {
public:
    enum class Is { Equal = 0, LessThan = 1, GreaterThan = 2 };

    std::shared_ptr<FloatVariable> floatVariable;
    float expectedValue = 0;
    Is is = Is::Equal;

    // Throws std::out_of_range for an `is` outside the three.
    bool Holds() const;

    KW_REFLECT(Flow::Soap::WaitValueFloatVariable, Node, floatVariable, expectedValue, is)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};
ENGINE_ENUM_NAMES(WaitValueFloatVariable::Is, Equal, LessThan, GreaterThan)

}  // namespace Flow::Soap

namespace Soap {

// With `setOnInit` the value is set when the level is initialised, before any node runs, and the
// run changes nothing; without, the run sets it.
class SetFloatVariableValue : public Node {
public:
    std::shared_ptr<FloatVariable> floatVariable;
    float value = 0;
    bool setOnInit = false;

    KW_REFLECT(Soap::SetFloatVariableValue, Node, floatVariable, value, setOnInit)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

}  // namespace Soap
