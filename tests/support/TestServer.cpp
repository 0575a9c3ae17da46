#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace support {
namespace {

std::vector<std::string> CommandLine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {ProgramPath("velmora-server"), "--port", "0"});
    return arguments;
}

} // namespace

TestServer::TestServer(std::vector<std::string> arguments) : process(CommandLine(std::move(arguments))) {
    const std::optional<std::string> ready = process.ReadLine();
    if (!ready) throw std::runtime_error("velmora-server did not start");
    ports = Json::Parse(*ready);
}

TestServer::~TestServer() {
    if (!process.IsRunning()) return;
    process.Terminate();
    EXPECT_EQ(process.Finish(), 0) << "the server did not end cleanly";
}

ClientOptions TestServer::Options(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--server", "127.0.0.1:" + ports["LoadBalancer"].Dump(), "--web-port",
                                       ports["Web"].Dump(), "--daytime-port", ports["Daytime"].Dump()});
    return {.Arguments = std::move(arguments)};
}

} // namespace support
