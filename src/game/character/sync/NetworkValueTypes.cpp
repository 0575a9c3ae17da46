#include "game/character/sync/NetworkValueTypes.h"

#include "game/character/AttackerInfo.h"
#include "game/inventory/MilitaryItem.h"
#include "network/Serializers.h"

namespace game {

REGISTER_COMPONENT(NetworkValueTypes, Component);

namespace {

/// The type under that index, and a list of it under the next.
template <class T>
void RegisterWithList(std::uint8_t index) {
    if (Serializers::NetworkObjectToID(typeid(T))) return;
    VelmoraNetworkBackground::RegisterSerializerAndDeserializer<T>(index);
    VelmoraNetworkBackground::RegisterSerializerAndDeserializer<std::vector<T>>(index + 1);
}

} // namespace

void NetworkValueTypes::OnCreate() {
    RegisterWithList<MilitaryItem>(0);
    RegisterWithList<AttackerInfo>(2);
    RegisterWithList<TransformContainer>(4);
    RegisterWithList<AdditiveDataContainer>(6);
}

} // namespace game
