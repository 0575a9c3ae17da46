#include "support/TestServer.h"

#include "core/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

namespace support {
namespace {

/// Below the range from which the system hands out ports, so that a restart finds its own free.
constexpr int FirstPort = 12000;
constexpr int LastPort = 32000;
constexpr int MostTries = 20;
constexpr const char* ErrorsFile = "errors.log";

} // namespace

TestServer::TestServer(std::vector<std::string> arguments) : arguments(std::move(arguments)) {
    for (int tries = 0; tries < MostTries; ++tries) {
        port = core::Random::Int(FirstPort, LastPort);
        if (Start()) return;
    }
    throw std::runtime_error("velmora-server did not start");
}

TestServer::~TestServer() {
    if (process->IsRunning()) {
        process->Terminate();
        EXPECT_EQ(process->Finish(), 0) << "the server did not end cleanly";
    }
    for (const std::string& line : ErrorLines()) std::cerr << line << "\n";
}

std::vector<std::string> TestServer::ErrorLines() const {
    std::vector<std::string> lines;
    std::ifstream errors(folder / ErrorsFile);
    for (std::string line; std::getline(errors, line);) lines.push_back(line);
    return lines;
}

bool TestServer::Start() {
    std::vector<std::string> command{ProgramPath("velmora-server"), "--port", std::to_string(port)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return process.emplace(command, std::vector<std::string>(), false, folder / ErrorsFile).ReadLine().has_value();
}

void TestServer::Restart() {
    if (!Start()) throw std::runtime_error("velmora-server did not start again");
}

ClientOptions TestServer::Options(std::vector<std::string> more) const {
    more.insert(more.end(), {"--server", "127.0.0.1:" + std::to_string(port)});
    return {.Arguments = std::move(more)};
}

} // namespace support
