// The benchmarks run the host runtime both ways: with its checks on, as every
// test runs it ("checks:1"), and off, as a real host runs plug-ins
// ("checks:0"). The checks are an argument of each measure, named "checks".
#pragma once

#include "host/host.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vell::bench {

inline hostrt::Host::Checks checksOf(const benchmark::State& state, int arg) {
    return state.range(arg) ? hostrt::Host::Checks::On : hostrt::Host::Checks::Off;
}

// Each size with the checks on, then off: the two figures side by side.
inline void sizesBothWays(benchmark::internal::Benchmark* b, const std::vector<std::int64_t>& sizes,
                          const char* sizeName = "") {
    b->ArgNames({sizeName, "checks"});
    for (std::int64_t n : sizes)
        for (std::int64_t checks : {1, 0}) b->Args({n, checks});
}

// The world a run of measures keeps, made anew when the checks change: one
// host is current at a time, so it replaces the one before.
template <class World>
World& worldWith(std::unique_ptr<World>& slot, hostrt::Host::Checks checks) {
    if (!slot || slot->host.checking() != (checks == hostrt::Host::Checks::On)) {
        slot.reset();
        slot = std::make_unique<World>(checks);
    }
    return *slot;
}

// Runs what was registered. A world kept past its measures must end after
// this, before main returns: the plug-ins' own statics end with the process,
// before a static world would.
inline int runRegistered(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vell::bench
