#pragma once

#include "game/character/AttackerInfo.h"
#include "network/VelmoraSyncView.h"

#include <optional>

namespace game {

/// The trace that an object keeps of its last user for a while.
class PlayerDNA : public Component {
public:
    static void Describe(TypeInfo<PlayerDNA>& type);

    /// Marks the local player as the last user.
    virtual void UpdateDNA_ToMe();
    void UpdateDNA_ToOther(const AttackerInfo& info);
    void DeleteDNA();
    /// Starts the trace's lifetime anew.
    void StartDelete();

    Ref<VelmoraSyncView> RView;
    float TimeToDelete = 30;

    std::optional<AttackerInfo> LastUser;
    bool hasDNA = false;
    /// In game time.
    float DNA_StartTime = 0;
    float DNA_DeadTime = 0;

protected:
    virtual void SyncDNA_Remove();
    virtual void SyncedDNA() {}
    virtual void SyncedDNA_Remove() {}

private:
    void SyncDNA(const AttackerInfo& info);
};

/// What a body tells: whose it is, what they carried, and the trace of their killer.
class DeadPlayer_Info : public PlayerDNA {
public:
    static void Describe(TypeInfo<DeadPlayer_Info>& type);

    void UpdateDNA_ToMe() override {}
    void SyncAdditiveData(const std::vector<std::string>& tokens);
    /// Finds the first or `last` token that equals (`full`) or contains `token`.
    bool BodyContains(std::string_view token, std::string& found, bool last, bool full) const;
    /// Names the body to everyone, once.
    void IdentifyBody();

    std::string ThisPlayerName;
    bool Body_Identified = false;
    std::vector<std::string> AdditiveBodyData;

private:
    void OnStart() override;
    /// The killer stays readable after the trace has faded.
    void SyncDNA_Remove() override { hasDNA = false; }
    void SetTokens(const std::vector<std::string>& tokens) { AdditiveBodyData = tokens; }
    void SetToken(const std::string& token) { AdditiveBodyData = {token}; }
    void ClearTokens() { AdditiveBodyData.clear(); }
    void SyncBodyIdentified();
    void SyncBodyFound(std::uint64_t finderID);
    Ref<PlayerOnServer_Main> DeadPlayer() const;
};

/// On an object's collider: the way to its trace.
class ToPlayerDNA : public Component {
public:
    static void Describe(TypeInfo<ToPlayerDNA>& type);

    Ref<PlayerDNA> DNA;
};

/// On a body's collider: the way to its record.
class ToDeadPlayerDNA : public Component {
public:
    static void Describe(TypeInfo<ToDeadPlayerDNA>& type);

    Ref<DeadPlayer_Info> DNA;
};

} // namespace game
