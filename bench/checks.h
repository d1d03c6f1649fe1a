// The benchmarks run the host runtime both ways: with its checks on, as every
// test runs it ("checks:1"), and off, as a real host runs plug-ins
// ("checks:0"). The checks are an argument of each measure, named "checks".
#pragma once

#include "host/host.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

} // namespace vell::bench
