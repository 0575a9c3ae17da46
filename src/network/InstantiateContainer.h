#pragma once

#include "network/Serializers.h"

namespace network {

/// What every client needs to create a networked object.
struct InstantiateContainer {
    /// The prefab's name.
    std::string Resources;
    /// The name of the object that carries its first view.
    std::string MainObjectName;
    core::Vec3 Position;
    core::Quat Rotation;
    Arguments Data;

    void Serialize(NetDataWriter& writer) const;
    void Deserialize(NetDataReader& reader);
};

} // namespace network
