// Two things timed against each other in one run, in turns, so machine load
// falls on both alike: batches of each, in the thread's processor time (on a
// shared machine the wall clock also counts the time other processes hold the
// processor).
#pragma once

#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <string>

inline double ThreadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The pages the kernel had to give this thread so far (minor faults).
inline std::int64_t ThreadPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// This machine's cost of a fresh page: processor time per minor page fault
// while `pages` pages of a new anonymous mapping are touched one byte each.
// Small pages only: a huge page faults 2 MiB in at once, which a count of
// faults cannot tell apart. 0 when the mapping cannot be had.
inline double FreshPageNanoseconds(std::size_t pages = 2048) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t bytes = pages * page;
  void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return 0;
  (void)madvise(mapping, bytes, MADV_NOHUGEPAGE);
  auto* fresh = static_cast<volatile char*>(mapping);
  const std::int64_t faults_before = ThreadPageFaults();
  const double start = ThreadCpuNanoseconds();
  for (std::size_t i = 0; i < pages; ++i) fresh[i * page] = 1;
  const double ns = ThreadCpuNanoseconds() - start;
  const std::int64_t faults = ThreadPageFaults() - faults_before;
  munmap(mapping, bytes);
  return faults > 0 ? ns / static_cast<double>(faults) : 0;
}

// Nanoseconds per call of `batch` calls of `call`.
template <typename Call>
double NanosecondsPerCall(Call& call, int batch) {
  const double start = ThreadCpuNanoseconds();
  for (int k = 0; k < batch; ++k) call();
  return (ThreadCpuNanoseconds() - start) / batch;
}

// Every benchmark iteration runs a batch of each (fewer calls per batch for
// calls that take long); the counters give both times per call and
// ratio = measured / baseline.
template <typename Baseline, typename Measured>
void ReportInterleavedRatio(benchmark::State& state, Baseline baseline, Measured measured,
                            const std::string& baseline_name, const std::string& measured_name, int batch = 1024) {
  double baseline_ns = 0, measured_ns = 0;
  for (auto _ : state) {
    baseline_ns += NanosecondsPerCall(baseline, batch);
    measured_ns += NanosecondsPerCall(measured, batch);
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters[baseline_name] = baseline_ns / rounds;
  state.counters[measured_name] = measured_ns / rounds;
  state.counters["ratio"] = measured_ns / baseline_ns;
}

// The exponent k of a growth like n^k, fitted through a small and a large
// size timed in turns: calls of each (one per batch: they take long) give
// small_ns and large_ns per call, and exponent = log(large / small) / log(large_n / small_n).
template <typename Small, typename Large>
void ReportGrowthExponent(benchmark::State& state, Small small, Large large, double small_n, double large_n) {
  ReportInterleavedRatio(state, small, large, "small_ns", "large_ns", 1);
  state.counters["exponent"] = std::log(state.counters["ratio"].value) / std::log(large_n / small_n);
}
