// Script interpreter throughput. Nine workloads run in our script language and, when Lua 5.4
// was found at configure time, the same workloads in Lua, so the ratio of the two can be read
// from one run (see bench/README.md). Each workload is prepared/compiled once outside the
// timed loop: we measure running, as a game runs its hooks again and again. Each workload
// also runs as the exInit hook of an image in a tiny game (BM_Game_*): there a current element
// is present, so a missing name or RESULT is first offered to the element, and the hook
// runner's own work (fresh variables, captured variables) is paid, as games pay it.
#include <benchmark/benchmark.h>

#include <string>

#include "library/core_functions.h"
#include "library/scene_functions.h"
#include "scene/db.h"
#include "scene/scripting.h"
#include "script/pas_calc.h"
#include "script/var_list.h"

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
  // A variable the script leaves behind (a Lua global of the same name) and its text after the
  // timed runs, checked once after timing so that a fast wrong answer does not pass; null: none.
  const char* check = nullptr;
  const char* expected = nullptr;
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
                         "local i = 0 while i < 1000000 do i = i + 1 end I = i", 1, "I", "1000000"};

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
    "local t = 0 for i = 1, 10000 do t = add4(t) end T = t",
    1, "T", "40000"};

const Workload kArray = {
    "I := 0; K := 0; FOR I := 1 TO 1000 DO A[I] := I * 2; "
    "T := 0; FOR K := 1 TO 100 DO FOR I := 1 TO 1000 DO T := T + A[I]",
    "local a = {} for i = 1, 1000 do a[i] = i * 2 end "
    "local t = 0 for k = 1, 100 do for i = 1, 1000 do t = t + a[i] end end T = t",
    1, "T", "100100000"};

const Workload kHookWork = {kHook, kHookLua, 10000};

const Workload kFib = {
    "FUNCTION FIB(N); IF N < 2 THEN RESULT := N ELSE RESULT := FIB(N - 1) + FIB(N - 2); "
    "CHK := FIB(25)",
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
    "CHK = fib(25)",
    1, "CHK", "75025"};

// A 10 KB string of comma-separated words, built by doubling (8 steps, not timed apart), then
// scanned twice: byte by byte, and word by word through a window searched for the comma.
const Workload kStrings = {
    "U := 'alpha,beta,gamma,delta,epsilon,zeta,eta,'; S := U; I := 0; "
    "FOR I := 1 TO 8 DO S := S + S; "
    "L := Length(S); NA := 0; "
    "FOR I := 1 TO L DO IF Copy(S, I, 1) = 'a' THEN NA := NA + 1; "
    "NG := 0; NW := 0; P := 1; "
    "WHILE P <= L DO BEGIN "
    "  T := Copy(S, P, 10); K := Poss(',', T); "
    "  IF K = 0 THEN K := Length(T) + 1; "
    "  IF Copy(T, 1, K - 1) = 'gamma' THEN NG := NG + 1; "
    "  NW := NW + 1; P := P + K "
    "END; "
    "CHK := IntToStr(NA) + '/' + IntToStr(NW) + '/' + IntToStr(NG)",
    "local s = 'alpha,beta,gamma,delta,epsilon,zeta,eta,' "
    "for i = 1, 8 do s = s .. s end "
    "local l = #s local na = 0 "
    "for i = 1, l do if string.sub(s, i, i) == 'a' then na = na + 1 end end "
    "local ng, nw, p = 0, 0, 1 "
    "while p <= l do "
    "  local t = string.sub(s, p, p + 9) "
    "  local k = string.find(t, ',', 1, true) or (#t + 1) "
    "  if string.sub(t, 1, k - 1) == 'gamma' then ng = ng + 1 end "
    "  nw = nw + 1 p = p + k "
    "end "
    "CHK = na .. '/' .. nw .. '/' .. ng",
    5, "CHK", "2048/1792/256"};

const Workload kCase = {
    "A := 0; B := 0; C := 0; D := 0; J := 0; K := 0; "
    "FOR K := 1 TO 200 DO FOR J := 0 TO 99 DO "
    "CASE J OF 0..9: A := A + 1; 10..49: B := B + 1; 50, 60, 70: C := C + 1; "
    "ELSE D := D + 1; END; "
    "CHK := IntToStr(A) + '/' + IntToStr(B) + '/' + IntToStr(C) + '/' + IntToStr(D)",
    "local a, b, c, d = 0, 0, 0, 0 "
    "for k = 1, 200 do for j = 0, 99 do "
    "  if j >= 0 and j <= 9 then a = a + 1 "
    "  elseif j >= 10 and j <= 49 then b = b + 1 "
    "  elseif j == 50 or j == 60 or j == 70 then c = c + 1 "
    "  else d = d + 1 end "
    "end end "
    "CHK = a .. '/' .. b .. '/' .. c .. '/' .. d",
    1, "CHK", "2000/8000/600/9400"};

// The midpoint rule for the integral of 4 / (1 + x^2) over [0, 1], which is pi.
const Workload kFloat = {
    "N := 1000000; H := 1.0 / N; SM := 0.0; I := 0; "
    "FOR I := 0 TO N - 1 DO BEGIN XV := (I + 0.5) * H; SM := SM + 4.0 / (1.0 + XV * XV) END; "
    "CHK := Round(SM * H * 1000000)",
    "local n = 1000000 local h = 1.0 / n local sm = 0.0 "
    "for i = 0, n - 1 do local xv = (i + 0.5) * h sm = sm + 4.0 / (1.0 + xv * xv) end "
    "CHK = math.floor(sm * h * 1000000 + 0.5)",
    1, "CHK", "3141593"};

constexpr const char* kHookNames[] = {"X", "Y", "CNT", "K", "N", "Z"};

void SetHookVariables(oxa::TPasCalc& calc) {
  for (const char* name : kHookNames) calc.Variables().Add({name, oxa::Value::Integer(0)});
}

// Fails the benchmark when the workload's check variable does not hold the expected text.
void CheckResult(benchmark::State& state, const Workload& w, const oxa::Value* value) {
  if (w.check == nullptr) return;
  const std::string got = value ? oxa::ToText(*value) : "<missing>";
  if (got != w.expected)
    state.SkipWithError((std::string(w.check) + " is " + got + ", expected " + w.expected).c_str());
}

void RunOurs(benchmark::State& state, const Workload& w) {
  oxa::TPasCalc calc;
  calc.State().game_folder = "/nonexistent-oxa-bench/";
  oxa::RegisterCoreFunctions(calc);
  const std::string prepared = calc.Prepare(w.script);
  for (auto _ : state) {
    calc.Variables().Clear();
    SetHookVariables(calc);
    bool ok = true;
    for (int i = 0; i < w.runs; ++i) ok = calc.Run(prepared) && ok;
    if (!ok) state.SkipWithError(calc.ErrorMessage().c_str());
  }
  if (w.check) CheckResult(state, w, calc.Variables().FindValue(w.check));
}

// The tiny game: a root, a screen and an image whose exInit is the workload; every function
// group is registered, as in the player. The hook runner clears the variables before each run,
// so the hook workload's counters start from nothing (a missing name reads as empty there)
// and X, Y and VIS are the image's own properties.
void RunGame(benchmark::State& state, const Workload& w) {
  {
    oxa::TOxaDB root;
    root.Context().script.game_folder = "/nonexistent-oxa-bench/";
    oxa::Scripting scripting(oxa::AllFunctionGroups(), root.Context().script);
    root.Context().hook_runner = &scripting.Runner();
    oxa::TOxaElement* screen = root.CreateChild("TOxaScreen");
    oxa::TOxaElement* image = screen->CreateChild("TOxaImage");
    image->id = "BENCH";
    image->SetProp("exInit", oxa::PropValue::Str(w.script));
    for (auto _ : state) {
      for (int i = 0; i < w.runs; ++i) image->Init();
    }
    if (w.check)
      CheckResult(state, w, image->variables ? image->variables->FindValue(w.check) : nullptr);
  }
}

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
    for (const char* name : kHookNames) {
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
  if (w.check) {
    lua_getglobal(L, w.check);
    const char* text = lua_tostring(L, -1);
    const oxa::Value got = oxa::Value::String(text ? text : "<missing>");
    CheckResult(state, w, &got);
  }
  lua_close(L);
}
#define OXA_LUA_BENCH(name, workload)       \
  void BM_Lua_##name(benchmark::State& s) { \
    RunLua(s, workload);                    \
  }                                         \
  BENCHMARK(BM_Lua_##name)->Unit(benchmark::kMillisecond);
#else
#define OXA_LUA_BENCH(name, workload)
#endif

// One workload three ways: our interpreter alone, our interpreter inside a game, Lua.
#define OXA_SCRIPT_BENCH(name, workload)                      \
  void BM_Script_##name(benchmark::State& s) {                \
    RunOurs(s, workload);                                     \
  }                                                           \
  BENCHMARK(BM_Script_##name)->Unit(benchmark::kMillisecond); \
  void BM_Game_##name(benchmark::State& s) {                  \
    RunGame(s, workload);                                     \
  }                                                           \
  BENCHMARK(BM_Game_##name)->Unit(benchmark::kMillisecond);   \
  OXA_LUA_BENCH(name, workload)

OXA_SCRIPT_BENCH(While, kWhile)
OXA_SCRIPT_BENCH(ForString, kForString)
OXA_SCRIPT_BENCH(NestedCalls, kNestedCalls)
OXA_SCRIPT_BENCH(Array, kArray)
OXA_SCRIPT_BENCH(Hook, kHookWork)
OXA_SCRIPT_BENCH(Fib, kFib)
OXA_SCRIPT_BENCH(Strings, kStrings)
OXA_SCRIPT_BENCH(Case, kCase)
OXA_SCRIPT_BENCH(Float, kFloat)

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
