// The data of remote calls and instantiations, with the game's own value types.
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "network/InstantiateContainer.h"
#include "network/Network.h"
#include "network/Serializers.h"
#include "network/internal/RemoteCalls.h"

using namespace network;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static VelmoraSyncView& view = *[] {
        new World; // Lasts until the process ends.
        Content::Open({Platform::FindNearProgram("content")});
        Serializers::RegisterBuiltIn();
        return InstantiateFromJson(Json::Parse(R"({"NetworkValueTypes": {}, "VelmoraSyncView": {}})"))
            ->Get<VelmoraSyncView>();
    }();

    try {
        // What a received call throws goes to the drop report.
        RemoteCalls::ReadRPCPacket(view, {data, size}, 0);
    } catch (const std::exception&) {
    }
    try {
        NetDataReader reader(ByteView(data, size));
        InstantiateContainer().Deserialize(reader);
    } catch (const ProtocolError&) {
    }
    return 0;
}
