// Script interpreter throughput. Five workloads run in our script language and, when Lua 5.4
// was found at configure time, the same workloads in Lua, so the ratio of the two can be read
// from one run (see bench/README.md). Each workload is prepared/compiled once outside the
// timed loop: we measure running, as a game runs its hooks again and again.
#include <benchmark/benchmark.h>

#include <string>

#include "library/core_functions.h"
#include "script/pas_calc.h"
#include "script/script_env.h"

#ifdef OXA_BENCH_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

struct Workload {
  const char* script;  // our language
  const char* lua;     // the same work in Lua
  int runs;            // how many times one benchmark round runs it
};

// A typical hook: property-like variables, conditions, string and number functions.
constexpr const char* kHook =
    "X := X + 1; Y := Y + 2; "
    "IF X > 100 THEN X := 0; "
    "IF Y > 200 THEN Y := 0 ELSE Y := Y + 1; "
    "VIS := X < 50; "
    "NAME := 'BTN' + IntToStr(X); "
    "L := Length(NAME); "
    "T := Copy(NAME, 1, 3); "
    "IF T = 'BTN' THEN CNT := CNT + 1; "
    "A := X * 2 + Y / 4; "
    "B := A - 1; "
    "C := Round(A); "
    "IF (X > 10) AND (Y < 150) THEN D := 1 ELSE D := 2; "
    "E := D * 3; "
    "F := E + C; "
    "S := UpperCase('abc'); "
    "G := Max(X, Y); "
    "H := Trunc(B); "
    "IF NOT VIS THEN H := H + 1; "
    "K := K + H; "
    "M := Mod(X, 7); "
    "IF M = 0 THEN N := N + 1; "
    "P := Abs(Y - 100); "
    "Q := P + 1; "
    "R := Q * 2; "
    "STATE := 'IDLE'; "
    "IF CNT > 5 THEN STATE := 'BUSY'; "
    "Z := Z + 1; "
    "W := Z - K; "
    "V := W + 1";

constexpr const char* kHookLua = R"(
X = X + 1; Y = Y + 2
if X > 100 then X = 0 end
if Y > 200 then Y = 0 else Y = Y + 1 end
VIS = X < 50
NAME = 'BTN' .. tostring(X)
L = #NAME
T = string.sub(NAME, 1, 3)
if T == 'BTN' then CNT = CNT + 1 end
A = X * 2 + Y / 4
B = A - 1
C = math.floor(A + 0.5)
if (X > 10) and (Y < 150) then D = 1 else D = 2 end
E = D * 3
F = E + C
S = string.upper('abc')
G = math.max(X, Y)
H = math.tointeger(B >= 0 and math.floor(B) or math.ceil(B))
if not VIS then H = H + 1 end
K = K + H
M = X % 7
if M == 0 then N = N + 1 end
P = math.abs(Y - 100)
Q = P + 1
R = Q * 2
STATE = 'IDLE'
if CNT > 5 then STATE = 'BUSY' end
Z = Z + 1
W = Z - K
V = W + 1
)";

const Workload kWhile = {"I := 0; S := 0; WHILE I < 1000000 DO BEGIN I := I + 1 END",
                         "local i = 0 while i < 1000000 do i = i + 1 end", 1};

const Workload kForString = {"I := 0; S := ''; FOR I := 1 TO 20000 DO S := S + 'x'",
                             "local s = '' for i = 1, 20000 do s = s .. 'x' end", 1};

const Workload kNestedCalls = {
    "FUNCTION ADD1(A); RESULT := A + 1; "
    "FUNCTION ADD2(A); RESULT := ADD1(ADD1(A)); "
    "FUNCTION ADD4(A); RESULT := ADD2(ADD2(A)); "
    "I := 0; T := 0; FOR I := 1 TO 10000 DO T := ADD4(T)",
    "local function add1(a) return a + 1 end "
    "local function add2(a) return add1(add1(a)) end "
    "local function add4(a) return add2(add2(a)) end "
    "local t = 0 for i = 1, 10000 do t = add4(t) end",
    1};

const Workload kArray = {
    "I := 0; K := 0; FOR I := 1 TO 1000 DO A[I] := I * 2; "
    "T := 0; FOR K := 1 TO 100 DO FOR I := 1 TO 1000 DO T := T + A[I]",
    "local a = {} for i = 1, 1000 do a[i] = i * 2 end "
    "local t = 0 for k = 1, 100 do for i = 1, 1000 do t = t + a[i] end end",
    1};

const Workload kHookWork = {kHook, kHookLua, 10000};

void SetHookVariables(oxa::TPasCalc& calc) {
  for (const char* name : {"X", "Y", "CNT", "K", "N", "Z"})
    calc.Variables().Add({name, oxa::Value::Integer(0)});
}

void RunOurs(benchmark::State& state, const Workload& w) {
  oxa::GetScriptEnv().game_folder = "/nonexistent-oxa-bench/";
  oxa::TPasCalc calc;
  oxa::RegisterCoreFunctions(calc);
  const std::string prepared = calc.Prepare(w.script);
  for (auto _ : state) {
    calc.Variables().Clear();
    SetHookVariables(calc);
    bool ok = true;
    for (int i = 0; i < w.runs; ++i) ok = calc.Run(prepared) && ok;
    if (!ok) state.SkipWithError(calc.ErrorMessage().c_str());
  }
}

void BM_Script_While(benchmark::State& s) {
  RunOurs(s, kWhile);
}
void BM_Script_ForString(benchmark::State& s) {
  RunOurs(s, kForString);
}
void BM_Script_NestedCalls(benchmark::State& s) {
  RunOurs(s, kNestedCalls);
}
void BM_Script_Array(benchmark::State& s) {
  RunOurs(s, kArray);
}
void BM_Script_Hook(benchmark::State& s) {
  RunOurs(s, kHookWork);
}
BENCHMARK(BM_Script_While)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_ForString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_NestedCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_Array)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_Hook)->Unit(benchmark::kMillisecond);

#ifdef OXA_BENCH_HAVE_LUA
void RunLua(benchmark::State& state, const Workload& w) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (luaL_loadstring(L, w.lua) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    for (const char* name : {"X", "Y", "CNT", "K", "N", "Z"}) {
      lua_pushinteger(L, 0);
      lua_setglobal(L, name);
    }
    for (int i = 0; i < w.runs; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
      if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        break;
      }
    }
  }
  lua_close(L);
}

void BM_Lua_While(benchmark::State& s) {
  RunLua(s, kWhile);
}
void BM_Lua_ForString(benchmark::State& s) {
  RunLua(s, kForString);
}
void BM_Lua_NestedCalls(benchmark::State& s) {
  RunLua(s, kNestedCalls);
}
void BM_Lua_Array(benchmark::State& s) {
  RunLua(s, kArray);
}
void BM_Lua_Hook(benchmark::State& s) {
  RunLua(s, kHookWork);
}
BENCHMARK(BM_Lua_While)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_ForString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_NestedCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Array)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua_Hook)->Unit(benchmark::kMillisecond);
#endif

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
