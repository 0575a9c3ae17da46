/*
 * Turns each event into one JSON line and appends it to a file on a worker's thread, so the caller
 * does not wait for the disk. The two services are separate instances, each with its own file,
 * user and worker, so the order of events holds within a file but not between the two.
 */
#include "services/Analytics.h"

#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "services/internal/Worker.h"

namespace services {
namespace {

using namespace core;

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(std::string fileName) : fileName(std::move(fileName)) {}

    void Send(const std::string& event, const AnalyticsParameters& parameters) override {
        const Json record = Json::Object{
            {"Event", event}, {"User", user}, {"Parameters", Json::Object(parameters.begin(), parameters.end())}};
        // The line is built on the calling thread, so a later change of `user` does not alter
        // events already queued.
        worker.Post([this, folder = engine::Platform::DataFolder() + "/analytics", line = record.Dump() + "\n"] {
            try {
                Files::CreateFolders(folder);
                Files::Append(folder + "/" + fileName, line);
            } catch (const FileError& error) {
                Log::Debug("An analytics event was lost: {}", error.what());
            }
        });
    }

    void SetUserProfileID(const std::string& id) override { user = id; }

private:
    const std::string fileName;
    std::string user;
    // Declared last and so destroyed first: its destructor runs the queued jobs while `fileName`
    // still exists.
    Worker worker;
};

} // namespace

AnalyticsService& Analytics::Custom() {
    static LocalAnalytics service("custom.jsonl");
    return service;
}

AnalyticsService& Analytics::Reported() {
    static LocalAnalytics service("reported.jsonl");
    return service;
}

void Analytics::Send(const std::string& event, const AnalyticsParameters& parameters) {
    Custom().Send(event, parameters);
    Reported().Send(event, parameters);
}

} // namespace services
