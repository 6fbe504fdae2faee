/*
 * Evaluates a keyed curve: the constructor sorts the keys once, and Evaluate() relies on that
 * order to find the two keys around t.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

namespace engine {

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear() {
    return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than t. The two checks above guarantee that it exists and has a
    // predecessor.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const EaseKey& k) { return v < k.time; });
    const EaseKey& k1 = *next;
    const EaseKey& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    float u = (t - k0.time) / span;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    // Tangents are slopes per unit of time, hence the scaling by span.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
