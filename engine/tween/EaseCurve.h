#pragma once
// A custom ease drawn as a curve through keys, each with its slopes on either side (cubic Hermite
// between keys). Before the first key and after the last the curve holds the end values.

#include <vector>

namespace engine {

struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time.
    explicit EaseCurve(std::vector<EaseKey> keys);
    // A straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();

    const std::vector<EaseKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // An empty curve is the identity.
    float Evaluate(float t) const;

private:
    std::vector<EaseKey> keys_;
};

}  // namespace engine
