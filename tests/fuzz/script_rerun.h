#pragma once
// Rerun check of the script interpreter: the same source prepared and run three times on
// one interpreter, with the same current element, element values and random seed. The first
// run reads the executable form, with elements that make no promise about their names, so
// every parameter and RESULT of a call is offered to the element as an assignment would be,
// and answers every expression by the tree walk alone (no flat forms of plain
// expressions); the second runs it from the cache with elements of a kind, whose refusals calls
// learn; the third with every lookup and refusal remembered and every in-place shortcut
// warm. The outcomes must match in error (code, message, fragment), variables, element
// values and log lines.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "library/core_functions.h"
#include "script/pas_calc.h"
#include "script/fake_element.h"

namespace oxa::test {

class ScriptRerun {
 public:
  explicit ScriptRerun(uint64_t step_limit = 20000) {
    folder_ = std::filesystem::temp_directory_path() /
              ("oxa_script_rerun_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    RegisterCoreFunctions(calc_);
    // The clock would differ between the two runs.
    calc_.RegisterFunction("Now", &FixedTime);
    calc_.RegisterFunction("Date", &FixedTime);
    calc_.RegisterFunction("Time", &FixedTime);
    calc_.SetStepLimit(step_limit);
    self_ = root_.AddChild("SELF");
    FakeElement* sibling = root_.AddChild("BTN");
    self_->AddChild("KID");
    initial_ = {{&root_, {{"X", Value::Integer(1)}, {"VIS", Value::Boolean(true)}}},
                {self_, {{"X", Value::Integer(10)}, {"TEXT", Value::String("abc")}}},
                {sibling, {{"X", Value::Integer(5)}, {"VIS", Value::Boolean(false)}}}};
  }
  ~ScriptRerun() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Empty when the runs agree, else what differs. The third run answers every expression by
  // the tree walk alone, without the flat forms of plain expressions.
  std::string Compare(const std::string& source) {
    calc_.SetFlatForms(false);
    const std::string a = Outcome(calc_, source, false);
    calc_.SetFlatForms(true);
    const std::string b = Outcome(calc_, source, true);
    const std::string c = Outcome(calc_, source, true);
    if (a == b && b == c) return std::string();
    return "first run, by the tree walk alone:\n" + a + "\nwith element kinds:\n" + b +
           "\nrun again:\n" + c;
  }

 private:
  static bool FixedTime(TPasCalc&, TVarList& p, TVar& r) {
    if (p.Count() != 0) return false;
    r.value = Value::DateTime(45000.5);
    return true;
  }

  static std::string Describe(const Value& v) {
    std::string text = KindName(v.kind);
    text += ':';
    if (v.kind == ValueKind::kFloat || v.kind == ValueKind::kDateTime) {
      uint64_t bits;
      std::memcpy(&bits, &v.f, sizeof bits);
      text += std::to_string(bits);
    } else if (v.IsString()) {
      text += v.Text();
    } else {
      text += std::to_string(v.i);
    }
    return text;
  }

  std::string Outcome(TPasCalc& calc, const std::string& source, bool kinds) {
    // Each element a kind of its own: their value names differ.
    for (auto& [element, values] : initial_) element->kind = kinds ? &values : nullptr;
    GameScriptState& env = calc.State();
    env.game_folder = folder_.string() + "/";
    env.current_element = self_;
    env.event_name = "Init";
    for (auto& [element, values] : initial_) element->values = values;
    std::filesystem::remove(folder_ / "oxa.err");
    env.random.SetSeed(12345);
    calc.Variables().Clear();
    std::string prepared = calc.Prepare(source);
    if (calc.ErrorCode() == 0) calc.Run(prepared);
    std::ostringstream out;
    out << "error " << calc.ErrorCode() << " [" << calc.ErrorMessage() << "] ["
        << calc.ErrorFragment() << "]\n";
    for (const TVar& var : calc.Variables().Items())
      out << "var " << var.name << " = " << Describe(var.value) << "\n";
    for (auto& [element, values] : initial_)
      for (auto& [name, value] : element->values)
        out << "element " << element->Id() << "." << name << " = " << Describe(value) << "\n";
    std::ifstream log(folder_ / "oxa.err", std::ios::binary);
    out << "log:\n" << log.rdbuf();
    env.current_element = nullptr;
    return out.str();
  }

  std::filesystem::path folder_;
  TPasCalc calc_;
  FakeElement root_{"ROOT", calc_.State().handles};
  FakeElement* self_ = nullptr;
  std::map<FakeElement*, std::map<std::string, Value>> initial_;
};

}  // namespace oxa::test
