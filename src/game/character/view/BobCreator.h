#pragma once

#include "game/Game.h"

namespace game {

class Mobile;

/// Bobs its object through a list of points while the character walks.
class BobCreator : public Component {
public:
    static void Describe(TypeInfo<BobCreator>& type);

    /// At least two; it rests at the second.
    std::vector<Vec3> Positions;
    Ref<Mobile> mobile;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void Walk();
    void Settle();

    std::size_t curPosition = 0;
    /// When the current leg began.
    double t = 0;
    bool doEnd = false;
    bool ended = true;
    Vec3 lastPos;
};

} // namespace game
