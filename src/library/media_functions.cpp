// Script functions for sound, music and particle effects.
#include "library/function_groups.h"
#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "media/sound_system.h"
#include "platform/author_notes.h"
#include "scene/anim.h"
#include "scene/effect_element.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// PlaySnd and PlayMuz differ only in the SoundSystem member called.
template <void (SoundSystem::*Play)(std::string_view, int)>
bool FnPlay(TPasCalc& c, TVarList& p, TVar&) {
  if (ArgCount(p) != 1) return false;
  TOxaDB* root = CurrentRoot(c);
  if (root == nullptr) return true;  // outside a hook there is no game to play in
  std::string file;
  int volume = 0;
  const GameContext& context = root->Context();
  // An unknown id leaves file empty; it is reported below, and Play is still called with the empty
  // name.
  context.files.LookupSound(ArgText(p, 0), file, volume);
  if (file.empty() && context.notes) {
    context.notes->Missing("sound id", ArgText(p, 0), "not in the sound list");
  }
  if (context.sound) (context.sound->*Play)(file, volume);
  return true;
}

// Exactly one argument is required, and its value is never read.
bool FnStopMuz(TPasCalc& c, TVarList& p, TVar&) {
  if (ArgCount(p) != 1) return false;
  if (TOxaDB* root = CurrentRoot(c); root && root->Context().sound) root->Context().sound->StopMusic();
  return true;
}

// The argument count is not checked, and elements that are not effects are ignored.
template <void (TOxaEffect::*Op)()>
bool OnEffect(TPasCalc& c, TVarList& p, TVar&) {
  if (auto* effect = dynamic_cast<TOxaEffect*>(ArgElement(c, p, 0))) (effect->*Op)();
  return true;
}

bool FnProcEf(TPasCalc& c, TVarList& p, TVar& r) {
  // With the wrong arguments the call succeeds and does nothing, and the result stays unset.
  if (ArgCount(p) != 2 || Arg(p, 0).kind != ValueKind::kElementRef) return true;
  double amount;
  // A non-number Amount fails only after the shape checks above pass.
  if (!ArgNumber(c, p, 1, amount)) return false;
  r.value = Value::Byte(0);
  if (auto* effect = dynamic_cast<TOxaEffect*>(ArgElement(c, p, 0))) effect->Advance(amount);
  return true;
}

// AnimStart restarts an animation (its exStart runs under the current
// event name) or starts an effect; AnimPlay resumes an animation.
bool FnAnimStart(TPasCalc& c, TVarList& p, TVar&) {
  TOxaElement* e = ArgElement(c, p, 0);
  // The two casts are independent, so each applies to whatever type the element is.
  if (auto* anim = dynamic_cast<TOxaAnim*>(e)) anim->Start("");
  if (auto* effect = dynamic_cast<TOxaEffect*>(e)) effect->Start();
  return true;
}

bool FnAnimPlay(TPasCalc& c, TVarList& p, TVar&) {
  if (auto* anim = dynamic_cast<TOxaAnim*>(ArgElement(c, p, 0))) anim->Play();
  return true;
}

// The media group's entries, shared by RegisterMediaFunctions and MediaFunctionGroup.
const FunctionEntry kMediaFunctions[] = {
    {"AnimStart", FnAnimStart, "E",
     "Starts an animation from frame 0 (showing it, running its `exStart`), or an effect."},
    {"AnimPlay", FnAnimPlay, "E",
     "Resumes an animation from its current frame (rewinds when it stands on the last); no hook "
     "runs."},
    {"PlaySnd", FnPlay<&SoundSystem::PlaySound>, "Id",
     "Plays the sound of the sound list's entry Id."},
    {"PlayMuz", FnPlay<&SoundSystem::PlayMusic>, "Id",
     "Plays the music of the sound list's entry Id, fading out the music playing."},
    {"StopMuz", FnStopMuz, "Any", "Fades out all music (the argument is required but ignored)."},
    {"AnimStop", OnEffect<&TOxaEffect::Stop>, "E",
     "Stops an effect's emission (its particles live on); no effect on animations."},
    {"AnimBreak", OnEffect<&TOxaEffect::Break>, "E",
     "Stops an effect at once: its particles vanish."},
    {"ProcEf", FnProcEf, "E, Amount",
     "Advances an effect's particles by Amount ticks' worth in one step."},
};

}  // namespace

void RegisterMediaFunctions(TPasCalc& calc) {
  RegisterTable(calc, kMediaFunctions);
}

FunctionGroup MediaFunctionGroup() {
  return {"Animations, effects, sound and music", kMediaFunctions};
}

}  // namespace oxa
