// The benchmark program: the usual options and reports, and a failure status when any benchmark failed, so that a
// script or a person at the terminal does not take a failed run for figures.
#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// Shows what the chosen display shows, and notes whether any run failed.
class FailureNoting final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) Failed = Failed || run.error_occurred;
        shown->ReportRuns(runs);
    }
    void Finalize() override { shown->Finalize(); }

    bool Failed = false;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown{benchmark::CreateDefaultDisplayReporter()};
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureNoting display;
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    return display.Failed ? 1 : 0;
}
