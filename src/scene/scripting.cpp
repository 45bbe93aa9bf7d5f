#include "scene/scripting.h"

#include <memory>

#include "scene/db.h"
#include "script/var_list.h"

namespace oxa {

namespace {

class ScriptHookRunner : public HookRunner {
 public:
  explicit ScriptHookRunner(InterpreterPool& pool) : pool_(pool) {}

  void RunHook(TOxaElement& e, Hook hook, std::string_view event, bool capture) override {
    GameScriptState& env = pool_.State();
    // An empty event name leaves the current one (animation start hooks).
    if (!event.empty()) env.event_name = event;
    // The run starts the element's kept variables afresh; the list itself is kept, so that
    // its storage goes back to the interpreter when the run's variables move in.
    if (capture) {
      if (e.variables)
        e.variables->Clear();
      else
        e.variables = std::make_unique<TVarList>();
    }
    if (!pool_.Enter()) {
      // Every interpreter is busy: running on a shared one would corrupt
      // the outer runs, so the run is refused and logged.
      env.AppendErrorLogLine("Very recursion (in " + e.id + " <" + std::string(e.ClassName()) +
                         " #" + std::to_string(e.key) + "> " + env.event_name);
      return;
    }
    TPasCalc& calc = pool_.Current();
    calc.Variables().Clear();
    const std::string& text = e.HookPrepared(hook);
    if (!text.empty()) {
      ScriptElement* previous = env.current_element;
      env.current_element = &e.Link();
      calc.Run(text);
      env.current_element = previous;
      if (capture && e.variables) Keep(e, calc.Variables());
    }
    pool_.Leave();
  }

  // The run's variables become the element's own, unless all kept lists together would
  // then hold more than their budget: the element then keeps none, and the log says so.
  // They are moved: the interpreter's list is emptied before its next run anyway (and gets
  // the element's emptied storage in exchange).
  void Keep(TOxaElement& e, TVarList& run) {
    e.variables->TakeAll(run);
    e.variables->ChargeTo(pool_.KeptVariables());
    if (!pool_.KeptVariables()->Over()) return;
    e.variables = std::make_unique<TVarList>();
    const GameScriptState& env = pool_.State();
    env.AppendErrorLogLine("Variables too large (in " + e.id + " <" + std::string(e.ClassName()) +
                           " #" + std::to_string(e.key) + "> " + env.event_name);
  }

  std::string PrepareHook(TOxaElement& e, const std::string& source) override {
    if (source.empty()) return "";
    const std::string expanded = e.Root() ? e.Root()->Context().files.ExpandTexts(source) : source;
    return pool_.Current().Prepare(expanded);
  }

 private:
  InterpreterPool& pool_;
};

}  // namespace

Scripting::Scripting(const std::vector<FunctionRegistrar>& registrars, GameScriptState& state)
    : pool_(std::make_unique<InterpreterPool>(registrars, state)),
      runner_(std::make_unique<ScriptHookRunner>(*pool_)) {}

Scripting::~Scripting() = default;

HookRunner& Scripting::Runner() {
  return *runner_;
}

}  // namespace oxa
