#pragma once

#include "support/GameWindow.h"
#include "support/Scenario.h"

namespace support {

/// A room that a hostile peer attacks while honest players play in it. Ann, a scripted client, hosts it; the game
/// itself, `velmora`, joins it through its own screens as Vera, and Bob and then Eve, the attacker, join it too. What
/// the server and each honest client take once all are in is kept, to be compared after the attack.
class HostileRoom {
    std::unique_ptr<GameAtMenu> window;

public:
    explicit HostileRoom(Scenario& scenario, const std::string& mode = "FFA");

    /// Seconds from a line that Bob says until Ann shows it; fails past `timeout`.
    double ChatDelay(std::string_view words, double timeout = 120);

    /// A chat line and a hit cross the room, a late player joins within `joinSeconds`, and neither the server nor
    /// any honest client has grown by more than `megabytes` since all were in; the game logged no exception.
    void ExpectPlayToGoOn(double joinSeconds = 20, double megabytes = 96);

    /// Seconds that a new guest takes to join the room and load its map; he leaves again once he is in.
    double LateJoin(const std::string& name);

    Scenario& Room;
    Client& Ann;
    Client& Bob;
    GameWindow& Game;
    Client& Eve;

private:
    static std::unique_ptr<GameAtMenu> EnterTheGame(Scenario& scenario, const std::string& mode,
                                                    const std::string& name);
    /// The processes of the server and of the honest players, with what each took once all were in.
    std::vector<std::pair<int, double>> Footprints() const;

    std::vector<std::pair<int, double>> start;
    int players = 4;
};

} // namespace support
