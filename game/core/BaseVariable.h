#pragma once
// A value shared through a data asset, so that objects, level nodes and interface elements can
// share it without referring to each other. Each load of the asset starts from initialValue.

#include "engine/assets/DataAsset.h"
#include "engine/assets/Reflection.h"
#include "game/core/Event.h"

template <class T>
class BaseVariable : public engine::DataAsset {
public:
    T initialValue{};
    T value{};

    // Raised by every SetValue, also when the value does not change.
    Event<T>& OnChange() { return onChange_; }

    void OnEnable() override { value = initialValue; }
    void SetValue(T newValue) {
        value = newValue;
        onChange_.Invoke(value);
    }
    T GetValue() const { return value; }

    KW_REFLECT(BaseVariable, engine::DataAsset, initialValue, value)

private:
    Event<T> onChange_;
};
