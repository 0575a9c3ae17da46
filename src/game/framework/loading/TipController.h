#pragma once

#include "engine/ui/Text.h"
#include "game/framework/TranslatedText.h"
#include "game/framework/Virtual.h"

namespace game {

/// The tips for one platform.
struct TipContainer {
    static void Describe(TypeInfo<TipContainer>& type);

    GamePlatform Platform = GamePlatform::Android;
    std::vector<TranslatedText> Tips;
};

/// Shows the next tip each time it is created.
class TipController : public Component {
public:
    static void Describe(TypeInfo<TipController>& type);

    /// Of this platform's list, or of the last list when it has none.
    std::vector<TranslatedText> Tips() const;

    Ref<Text> MainText;
    std::vector<TipContainer> Containers;

private:
    void OnCreate() override;
};

} // namespace game
