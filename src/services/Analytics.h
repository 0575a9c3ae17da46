#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

/// Takes note of named events and reports nothing back.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Send(const std::string& event, const AnalyticsParameters& parameters = {}) = 0;
    /// Names the user in later events.
    virtual void SetUserProfileID(const std::string& id) = 0;
};

/// The game's two services. Both append JSON lines under "analytics" in the data folder; nothing leaves the machine.
namespace Analytics {

AnalyticsService& Custom();
AnalyticsService& Reported();

/// Sends to both.
void Send(const std::string& event, const AnalyticsParameters& parameters = {});

} // namespace Analytics
} // namespace services
