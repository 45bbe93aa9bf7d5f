// Script interpreter throughput: a hook-sized loop of arithmetic and string work run
// through Run, and the one-time preparation of a long hook text.
#include <benchmark/benchmark.h>

#include <string>

#include "library/core_functions.h"
#include "script/pas_calc.h"
#include "script/script_env.h"

namespace {

void BM_RunArithmeticAndStringLoop(benchmark::State& state) {
  oxa::GetScriptEnv().game_folder = "/nonexistent-oxa-bench/";
  oxa::TPasCalc calc;
  oxa::RegisterCoreFunctions(calc);
  const std::string prepared = calc.Prepare(
      "i := 0; n := 0; s := ''; "
      "FOR i := 1 TO " +
      std::to_string(state.range(0)) +
      " DO BEGIN "
      "  n := n + i * 2 - 1; "
      "  IF Length(s) > 20 THEN s := Copy(s, 2, 10) ELSE s := s + 'ab' "
      "END");
  for (auto _ : state) {
    calc.Variables().Clear();
    bool ok = calc.Run(prepared);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunArithmeticAndStringLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PrepareLongHook(benchmark::State& state) {
  std::string source;
  for (int i = 0; i < 500; ++i)
    source += "IF SELF.X > " + std::to_string(i) + " THEN BEGIN V" + std::to_string(i) +
              " := Format('%d', " + std::to_string(i) + "); END; // note\n";
  oxa::TPasCalc calc;
  for (auto _ : state) {
    // A changed source defeats the cache, so each round tokenizes and preprocesses.
    std::string text = calc.Prepare(source + std::string(state.iterations() % 2, ' '));
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_PrepareLongHook);

}  // namespace

BENCHMARK_MAIN();
