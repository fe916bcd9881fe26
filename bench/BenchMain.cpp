#include <benchmark/benchmark.h>

#if __has_include(<QApplication>)
#include "VeltranaApplication.h"
#define VELTRANA_BENCH_WINDOWS 1
#endif

#include <cstdlib>

int main(int argc, char** argv)
{
#ifdef VELTRANA_BENCH_WINDOWS
  // The editor benchmarks drive real windows; without a display they run offscreen.
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program's own application, so that the windows paint as the program's do.
  TVeltranaApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
