#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/LayerMask.h"
#include "game/core/FloatVariable.h"
#include "game/core/LayerMaskField.h"

// A fan of rays from the object, drawn as a mesh: rayCount + 1 rays sweeping clockwise from
// angleOffset to angleOffset - angleView, each stopped by the first collider of hitMask within
// `distance`. Rebuilt at every fixed step; the layers the rays hit are kept, and whether one
// falls on the "Cart" layer goes to the debug log.
//
// The mesh's points are world points: the drawing object stands at the world origin, unturned
// and unscaled. The arrays are made at the first frame and refilled in place; a changed ray count
// makes them again at the next step, and a negative one draws nothing (said once in the log).
class ViewCone : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    float angleView = 0;
    int rayCount = 0;
    std::shared_ptr<FloatVariable> distance;
    float angleOffset = 0;
    engine::LayerMask hitMask;

    void Start() override;
    void FixedUpdate() override;

    // Whether the last step's rays hit the layer of that number; -1 (a layer name that does not
    // exist) is never hit.
    bool HasHitMask(int layer) const;
    static engine::Vector3 AngleToVector(float angle);

    // The angle of each ray cast by the last step, in degrees.
    const std::vector<float>& CastAngles() const { return castAngles; }
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh; }

    KW_REFLECT(ViewCone, engine::Behaviour, meshFilter, angleView, rayCount, distance, angleOffset,
               hitMask)

private:
    void MakeArrays();

    engine::Fresh<std::shared_ptr<engine::Mesh>> mesh;
    engine::Fresh<float> angle;
    engine::Fresh<float> angleStep;
    engine::Fresh<std::vector<engine::Vector3>> vertices;
    engine::Fresh<std::vector<engine::Vector2>> uvs;
    engine::Fresh<std::vector<int>> triangles;
    engine::Fresh<std::vector<float>> castAngles;
    engine::Fresh<int> hitLayerMasks;
    engine::Fresh<int, -1> arraysFor;
    engine::Fresh<bool> negativeLogged;
};
