#pragma once
// Base of shared data objects kept as files under assets/ (a variable, an event, a sound table).
// The asset database loads each file once; every field and every Resources::Load naming it get
// the same instance.

#include "engine/core/Object.h"

namespace engine {

class CloneMap;

class DataAsset : public Object {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;

    // Called once, right after the asset's fields have been read: the moment the asset is
    // enabled. Variables reset to their initial value here.
    virtual void OnEnable() {}

    // Data assets hold no references into a scene; the hook exists so that one reflection macro
    // serves components and data assets alike.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

protected:
    void RunDestroy() override { MarkDestroyed(); }
};

}  // namespace engine
