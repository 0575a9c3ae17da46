#pragma once

#include "protocol/packets/GamePackets.h"

namespace network {

/// Creates the object that another client has instantiated.
void ReceiveInstantiation(const protocol::InstantiatePacket& packet);

} // namespace network
