// Makes this client a hostile peer.
#include "game/character/AttackerInfo.h"
#include "game/character/sync/NetworkValueTypes.h"
#include "game/framework/Virtual.h"
#include "game/inventory/MilitaryItem.h"
#include "network/Serializers.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"
#include "support/puppet/Command.h"

#include <cmath>
#include <cstring>
#include <map>

using namespace puppet;
using namespace game;

namespace {

template <class T>
T AnyOf(const std::vector<T>& choices) {
    return choices[Random::Index(choices.size())];
}

/// Makes well-typed but wild values.
class Wild {
public:
    explicit Wild(std::string bait) : bait(std::move(bait)) {
        Offer<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, int, std::uint32_t, std::int64_t,
              std::uint64_t, float, double, std::string, Vec2, Vec3, Quat, Color, AttackerInfo, MilitaryItem,
              TransformContainer, AdditiveDataContainer>();
    }

    std::any Make(std::type_index type) const {
        const auto maker = makers.find(type);
        if (maker == makers.end()) throw std::logic_error(fmt::format("no wild values of the type {}", type.name()));
        return maker->second();
    }

    template <class T>
    T Make() const {
        T value{};
        (*this)(value);
        return value;
    }

    // This is also a wire, so that a record's `Fields` list fills it.
    template <class... T>
    void operator()(T&... fields) const {
        (Fill(fields), ...);
    }

private:
    template <class... T>
    void Offer() {
        ((makers[typeid(T)] = [this] { return std::any(Make<T>()); }), ...);
        ((makers[typeid(std::vector<T>)] = [this] { return std::any(Make<std::vector<T>>()); }), ...);
    }

    template <class T>
    void Fill(T& value) const {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<T>)
            value = AnyOf<T>({0, 1, -1, 1e9, Limits::max(), Limits::lowest(), Limits::infinity(), Limits::quiet_NaN()});
        else if constexpr (std::is_integral_v<T>)
            value = static_cast<T>(AnyOf<std::int64_t>({0, 1, 2, 3, -1, 100, static_cast<std::int64_t>(Limits::max()),
                                                        static_cast<std::int64_t>(Limits::min()), AnyView()}));
        else
            WireForm<T>::Fields(*this, value);
    }

    template <class T>
    void Fill(std::vector<T>& list) const {
        for (int left = AnyOf<int>({0, 0, 1, 2, 5, 40}); left > 0; --left) list.push_back(Make<T>());
    }

    void Fill(std::string& text) const {
        const std::string stem = bait.substr(0, bait.rfind('.'));
        text = AnyOf<std::string>({"", "None", "AMM", "Fire", "{0}{1}%n", "<color=#", "\xff\xfe", std::string(700, 'W'),
                                   bait, stem, "../../../../../../../.." + stem, "file://" + bait,
                                   AnyOf(Content::Names("prefabs"))});
    }

    void Fill(MilitaryItem& item) const {
        (*this)(item.Name, item.Empty, item.ItemClass, item.AmmoHas, item.AmmoIN, item.MaxAmmo, item.SkinName);
    }

    static std::int64_t AnyView() {
        const auto views = VelmoraNetwork::FindViews(); // None between two maps.
        return views.empty() ? 0 : AnyOf(views)->ViewID();
    }

    std::string bait;
    std::map<std::type_index, std::function<std::any()>> makers;
};

/// Calls every remote method of the view's object, or only those of that name, and returns how many there were.
int CallEverything(VelmoraSyncView& view, const Wild& wild, const std::string& only) {
    int calls = 0;
    for (const Ref<Component>& component : view.Object().GetAll<Component>()) {
        for (const auto& remote : component->Type().Remotes) {
            if (remote->Name == "syncKick") continue; // It works, and would end the attack.
            if (!only.empty() && remote->Name != only) continue;
            Arguments arguments;
            for (std::type_index parameter : remote->Parameters) arguments.push_back(wild.Make(parameter));
            // A vote in another's name is dropped; hers, in her own, is counted, and is sent to reach that path too.
            if (remote->Name == "syncVoteKick") arguments.front() = std::any(VelmoraNetwork::PlayerID());
            view.Call({std::string(remote->Name), &component->Type(), RpcTarget::All, std::move(arguments)});
            ++calls;
        }
    }
    return calls;
}

std::vector<std::string> NetworkedPrefabs() {
    std::vector<std::string> names = Content::Names("prefabs");
    std::erase_if(names, [](const std::string& name) {
        return Content::Source("prefabs", name)->Find("partial") ||
               !Prefabs::Find(name)->GetInChildren<VelmoraSyncView>();
    });
    return names;
}

} // namespace

PUPPET_COMMAND(attack) {
    Random::Seed(command.Get<std::uint64_t>("seed"));
    const Wild wild(command.Get<std::string>("bait"));
    const std::vector<std::string> prefabs = NetworkedPrefabs();
    const int rounds = command.Get("rounds", 1);
    const std::string only = command.Get<std::string>("only");
    int calls = 0;
    for (int round = 0; round < rounds && Virtual::onServer(); ++round) {
        for (const Ref<VelmoraSyncView>& view : VelmoraNetwork::FindViews()) {
            if (view && view->isReady()) calls += CallEverything(*view, wild, only);
            co_await NextFrame();
        }
        if (!only.empty()) continue;
        for (const char* key : {"LevelChange", "VoiceChat"})
            VelmoraNetwork::SendCustomData(key, wild.Make<Bytes>(), RpcTarget::Others, false);
        // The first half meets the match as it was; the second, one with strange objects in it.
        if (round < rounds / 2) continue;
        for (const std::string& name : {AnyOf(prefabs), AnyOf(prefabs), AnyOf(prefabs), wild.Make<std::string>()})
            // A part of a screen that cannot stand alone fails to load here, before anything is sent.
            try {
                VelmoraNetwork::Instantiate(name, wild.Make<Vec3>(), wild.Make<Quat>(), {wild.Make<std::string>()});
            } catch (const std::exception& error) {
                Log::Warning("The attack could not make {}: {}", name, error.what());
            }
    }
    command.Result = calls;
}

namespace {

/// An object whose views are well formed but whose data is missing, as no honest client sends it.
void SendBrokenObject() {
    const std::uint32_t id = network::ViewRegistry::Get().AllocateViewID();
    if (id == 0) throw std::runtime_error("the flood ran out of view IDs");
    const std::uint64_t me = VelmoraNetwork::PlayerID();
    network::State::Get().GameServer.SendData(
        protocol::InstantiatePacket{me, VelmoraNetworkBackground::SceneID(), {{"Broken", id, me, false}}, {}});
}

/// The data as arguments, in pieces short enough for an array's count.
Arguments InPieces(const Bytes& data) {
    constexpr std::size_t Most = 0xffff;
    Arguments pieces;
    for (std::size_t at = 0; at < data.size(); at += Most)
        pieces.emplace_back(Bytes(data.begin() + at, data.begin() + std::min(data.size(), at + Most)));
    return pieces;
}

} // namespace

/// Sends `count` things of `size` bytes, `perFrame` a frame: messages that the room is asked to keep for later
/// players, or objects (`"kind": "objects"`, of `prefab`) carrying that much data, or objects without their data
/// (`"kind": "broken objects"`).
PUPPET_COMMAND(flood) {
    const int count = command.Get<int>("count");
    const auto kind = command.Get<std::string>("kind", "messages");
    const int perFrame = command.Get("perFrame", 500);
    const auto prefab = command.Get<std::string>("prefab", "DefusedBomb");
    Bytes data(command.Get("size", 4096), 0);
    for (int sent = 0; sent < count && Virtual::onServer();) {
        for (int batch = 0; batch < perFrame && sent < count; ++batch, ++sent) {
            std::memcpy(data.data(), &sent, std::min(sizeof sent, data.size()));
            if (kind == "broken objects")
                SendBrokenObject();
            else if (kind == "objects")
                VelmoraNetwork::Instantiate(prefab, {}, {}, InPieces(data));
            else
                VelmoraNetwork::SendCustomData("Flood", data, RpcTarget::OthersBuffered, false);
        }
        co_await NextFrame();
    }
    command.Result = count;
}
