// The main of every benchmark that draws or builds widgets: a headless Qt
// application around Google Benchmark's usual run, at the device pixel ratio
// the benchmark asks for (a phone's, for those that time painting).

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TARROWEN_BENCH_RATIO
  qputenv("QT_SCALE_FACTOR", TARROWEN_BENCH_RATIO);
#endif
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
