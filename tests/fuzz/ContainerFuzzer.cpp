// Both forms of the profile container.
#include "game/profile/DataContainer.h"
#include "support/OlderContainerFile.h"

using namespace game;

namespace {

void Read(ByteView bytes) {
    DataContainer container;
    try {
        container = DataContainer::Read(bytes);
    } catch (const std::runtime_error&) {
        return;
    }
    DataContainer::Read(container.Write());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Read({data, size});

    // The input also patches a good file of each form, as pairs of a place and a byte.
    static const Bytes older = ToBytes(support::OlderContainerFile("{}"));
    for (Bytes file : {older, DataContainer::Read(older).Write()}) {
        for (std::size_t i = 0; i + 1 < size; i += 2) file[data[i] % file.size()] = data[i + 1];
        Read(file);
    }
    return 0;
}
