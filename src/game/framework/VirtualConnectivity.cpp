// The hub's connectivity check and network time.
#include "engine/platform/Http.h"
#include "game/framework/Virtual.h"
#include "network/ServerSettings.h"

namespace game {
namespace {

constexpr int NoContent = 204;
constexpr HttpLimits PingLimits{.Seconds = 5, .BodyBytes = 4096};
/// Short, because the game stands still while it asks for the time.
constexpr HttpLimits DaytimeLimits{.Seconds = 1.5f, .BodyBytes = 256};
constexpr HttpLimits WebTimeLimits{.Seconds = 1.5f, .BodyBytes = 4096};

// Only status 204 counts. A network that answers with a page of its own, such as a login page with
// status 200, is not taken for a connection.
bool Succeeded(const HttpRequest& request) {
    return request.IsDone() && request.Response.Error.empty() && request.Response.Status == NoContent;
}

std::optional<DateTime> AskDaytime(const ServerSettings& settings) {
    constexpr std::size_t Start = 7;
    constexpr std::size_t Length = 17;
    const auto answer = Http::ReadStreamNow(settings.TimeServerHost, settings.TimeServerPort, DaytimeLimits);
    // The date starts after a line break, a five-digit day number and a space, which makes 7
    // characters. From "60000 23-02-25 10:20:30" on the second line it takes "23-02-25 10:20:30",
    // 17 characters, so an answer needs at least 24.
    if (!answer || answer->size() < Start + Length) return std::nullopt;
    return DateTime::Parse(answer->substr(Start, Length), "%y-%m-%d %H:%M:%S");
}

std::optional<DateTime> AskWebPage(const std::string& address) {
    // A page longer than the limit still gives its headers.
    return DateTime::Parse(Http::GetNow(address, WebTimeLimits).Headers["date"], "%a, %d %b %Y %H:%M:%S GMT");
}

} // namespace

void Virtual::StartPing() {
    // The finished result is saved before its request is replaced; an unfinished one leaves the
    // earlier result standing.
    if (pingRequest && pingRequest->IsDone()) LastNetworkHas = Succeeded(*pingRequest);
    pingRequest = Http::Get(ServerSettings::Current().ConnectivityUrl, PingLimits);
}

bool Virtual::PingIsDone() const {
    return !pingRequest || pingRequest->IsDone();
}

bool Virtual::ThereIsNetwork(bool startNewPing) {
    if (startNewPing) StartPing();
    // After a success the answer stays true until a later `StartPing` finds that a finished check
    // failed.
    return pingRequest && (LastNetworkHas || Succeeded(*pingRequest));
}

DateTime Virtual::GetNistTime() {
    const ServerSettings& settings = ServerSettings::Current();
    std::optional<DateTime> time = AskDaytime(settings);
    if (!time) time = AskWebPage(settings.FirstWebTimeUrl);
    if (!time) time = AskWebPage(settings.SecondWebTimeUrl);
    return time ? time->ToLocalTime() : DateTime();
}

} // namespace game
