/*
 * Reads the layer rules from content and folds them into one mask for each layer.
 */
#include "engine/physics/PhysicsSettings.h"

namespace engine {

REGISTER_ASSET(PhysicsSettings);

void PhysicsSettings::Rule::Describe(TypeInfo<Rule>& type) {
    type.Field("Layers", &Rule::Layers).Field("With", &Rule::With);
}

void PhysicsSettings::Describe(TypeInfo<PhysicsSettings>& type) {
    type.Field("Gravity", &PhysicsSettings::Gravity).Field("Ignore", &PhysicsSettings::Ignore);
}

void PhysicsSettings::Finish() {
    for (const Rule& rule : Ignore) {
        for (int layer = 0; layer < LayerCount; ++layer) {
            // Cleared from both sides: a rule of layer 3 with layer 5 takes bit 5 from layer 3 and
            // bit 3 from layer 5.
            if (rule.Layers.Contains(layer)) Touching[layer].Bits &= ~rule.With.Bits;
            if (rule.With.Contains(layer)) Touching[layer].Bits &= ~rule.Layers.Bits;
        }
    }
}

} // namespace engine
