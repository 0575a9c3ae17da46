#pragma once

#include "game/framework/TranslatedText.h"
#include "game/match/GameMode_Base.h"

namespace engine {
class AudioSource;
class Image;
class Text;
class Sound;
} // namespace engine

namespace game {

class VoteMapController;

/// One slot of the vote screen.
struct VoteObject {
    static void Describe(TypeInfo<VoteObject>& type);

    /// Forgets the voters who have left the room, and counts the rest.
    int howMuchVote();

    Ref<SceneObject> MainObject;
    /// The winner's marker.
    Ref<SceneObject> Victory;
    Ref<VoteMapController> Controller;

    GamemodeMapDB Map;
    std::vector<std::uint64_t> PlayerIds;
};

/// Ends a map: counts "/rtv" requests, runs the vote, and moves the room to the winner.
class MapChanger : public GameMode_Base {
public:
    static void Describe(TypeInfo<MapChanger>& type);

    static inline Ref<MapChanger> instance;

    /// The last of the slots with the most votes; any slot when nobody voted.
    static int PickWinner(const std::vector<int>& votes);

    /// For the master client.
    void StartMapChange();
    /// Asks for an early change, once on each map.
    void RockTheVote();
    /// Casts (+1) or withdraws (-1) the local vote. False when it could not be sent.
    bool ChangeMyVote(int slot, int change);

    void ReadyToChangeMasterClient(std::uint64_t newMaster) override;
    void PlayerDisconnected() override;

    Ref<SceneObject> All;
    std::vector<VoteObject> Votes;
    Ref<Text> LastTime;
    Ref<Image> LastTimeFill;
    TranslatedText PlayerVoted, YouAlreadyVoted, MapWillChangedInNextRound, Info_RTVCommand;
    Ref<AudioSource> Source;
    Asset<Sound> Beep;

    /// The vote screen is up.
    bool MapChangeInProgress = false;
    bool HasMyVote = false;

private:
    void AwakeMe() override;
    void StartMe() override;
    void UpdateMe() override;

    Routine Countdown();
    /// Closed at the end of the countdown: no vote is cast or counted any more, and the slots take no clicks.
    void SetVotingOpen(bool open);
    void FinishVote();
    Routine Blink();
    void DoChangeMap();
    void ShowCounts();
    bool IsOffered(int slot) const { return slot >= 0 && slot < MapsToChange; }
    int FindLocalMapID(int slot) const;

    void SyncPlayerRTVVote(std::uint64_t playerID);
    void SyncMapWillChanged();
    void SyncMapChangeStart(const std::vector<std::string>& maps);
    void SyncChangeTime(const std::string& seconds);
    void SyncVote(int slot, int change, std::uint64_t playerID);
    /// The master's voters of a slot once it has chosen; votes are closed from then on.
    void SyncVoters(int slot, const std::vector<std::uint64_t>& playerIDs);
    void SyncShow(int winner);
    /// The master's vote is heard from every second, and the next map follows its winner within seconds.
    void HeardFromTheVote();
    Routine CloseWhenUnattended();
    void CloseVote();

    int MapsToChange = 0;
    int VictoryMap = -1;
    bool thisPlayerVoted = false;
    /// On the master: enough players asked for another map.
    bool mapChangeDecided = false;
    bool votingClosed = false;
    std::vector<std::uint64_t> PlayersVoted;
    RoutineHandle countdown, blink, watching;
    double lastWordOfTheVote = 0;
};

} // namespace game
