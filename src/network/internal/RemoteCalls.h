#pragma once

#include "network/VelmoraSyncView.h"

/// Running, encoding and decoding remote calls.
namespace network::RemoteCalls {

/// Runs a call on a registered view here and queues it for the others, as its recipients require.
void Make(VelmoraSyncView& view, RPCContainer call);

/// Whether the component that the call reaches on the view's object, or else the class that it names, has a method
/// for it; if not, that is logged.
bool CheckSignature(VelmoraSyncView& view, const RPCContainer& call);

/// Decodes a call that `caller` made and runs it, if the method lets him. Throws `ProtocolError` for a call that cannot
/// be placed or that he may not make, and passes on what the method throws.
void ReadRPCPacket(VelmoraSyncView& view, ByteView data, std::uint64_t caller);

/// On the network thread: turns every queued call into a packet.
void RunNetworkWork();

void ClearQueue();

} // namespace network::RemoteCalls
