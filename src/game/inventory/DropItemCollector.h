#pragma once

#include "game/Game.h"

namespace game {

/// The prefab that lies on the ground for an item.
struct DropItemData {
    static void Describe(TypeInfo<DropItemData>& type);

    std::string ItemName;
    std::string DropResource;
};

/// The match's table of drops.
class DropItemCollector : public Component {
public:
    static void Describe(TypeInfo<DropItemCollector>& type);

    static inline Ref<DropItemCollector> instance;
    static constexpr std::string_view BadName = "BAD NAME";

    /// `BadName`, with an error line, for an item that is not listed.
    std::string FindResource(std::string_view itemName) const;

    std::vector<DropItemData> Data;

private:
    void OnCreate() override { instance = this; }
};

} // namespace game
