/*
 * Looks up, in a table filled through its described fields, which resource to drop for an item.
 */
#include "game/inventory/DropItemCollector.h"

namespace game {

REGISTER_COMPONENT(DropItemCollector, Component);

void DropItemData::Describe(TypeInfo<DropItemData>& type) {
    type.Field("ItemName", &DropItemData::ItemName).Field("DropResource", &DropItemData::DropResource);
}

void DropItemCollector::Describe(TypeInfo<DropItemCollector>& type) {
    type.Field("Data", &DropItemCollector::Data);
}

// The first matching entry wins, so later duplicates have no effect. A failed lookup returns
// non-empty text; compare with BadName to detect it.
std::string DropItemCollector::FindResource(std::string_view itemName) const {
    for (const DropItemData& entry : Data)
        if (entry.ItemName == itemName) return entry.DropResource;
    Log::Error("Item drop fail {}", itemName);
    return std::string(BadName);
}

} // namespace game
