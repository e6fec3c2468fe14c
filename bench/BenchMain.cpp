// The benchmarks' entry: the benchmark library's own flags, and `--cores N` to run on the first N
// cores this process may use, as a small machine would. The software renderer counts the cores
// it may use once, when it first starts, so the pinning is done before any benchmark runs.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// Keeps this process on the first `count` of the cores it may use; false if it may use fewer.
bool PinToCores(int count) {
  cpu_set_t allowed, chosen;
  CPU_ZERO(&allowed);
  CPU_ZERO(&chosen);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      ++taken;
    }
  return taken == count && sched_setaffinity(0, sizeof chosen, &chosen) == 0;
}

/// The value of `--cores N` or `--cores=N` (0 when absent, -1 when not a positive number); the
/// flag is taken out of `args`.
int TakeCoresFlag(std::vector<char*>& args) {
  int cores = 0;
  for (std::size_t i = 1; i < args.size();) {
    const std::string a = args[i];
    std::string value;
    std::size_t used = 1;
    if (a == "--cores" && i + 1 < args.size()) {
      value = args[i + 1];
      used = 2;
    } else if (a.rfind("--cores=", 0) == 0) {
      value = a.substr(8);
    } else {
      ++i;
      continue;
    }
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    cores = end && *end == 0 && n > 0 && n <= CPU_SETSIZE ? static_cast<int>(n) : -1;
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i + used));
  }
  return cores;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  const int cores = TakeCoresFlag(args);
  if (cores < 0) {
    std::fprintf(stderr, "--cores takes a whole number of cores above 0\n");
    return 2;
  }
  if (cores > 0 && !PinToCores(cores)) {
    std::fprintf(stderr, "cannot run on %d cores: this process may not use that many\n", cores);
    return 2;
  }
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
