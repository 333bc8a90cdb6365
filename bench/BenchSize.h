#pragma once
// The size a benchmark runs at: the full one by default, a small one when
// KV_BENCH_SMALL is set (to anything but "0"). CTest runs every benchmark
// program once at the small size, to show that it still runs, passes and
// leaves nothing behind; the figures come from the full size (bench/run.sh).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace bench_size {

inline bool Small() {
  const char* value = std::getenv("KV_BENCH_SMALL");
  return value && *value && std::strcmp(value, "0") != 0;
}

// `full` at the full size, `small` at the small one.
template <class T>
T Pick(T full, std::type_identity_t<T> small) {
  return Small() ? small : full;
}

// Repeated for at least `seconds` at the full size, run once at the small one.
inline benchmark::internal::Benchmark* ForAtLeast(benchmark::internal::Benchmark* benchmark, double seconds) {
  return Small() ? benchmark->Iterations(1) : benchmark->MinTime(seconds);
}

}  // namespace bench_size
