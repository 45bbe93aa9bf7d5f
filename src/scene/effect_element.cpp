/*
 * Binds a particle system to a scene element and exposes its effect file, speed, running flag and
 * colour mask as properties. The system exists only after EffectFN is set while the root holds a
 * particle manager; the methods that use it check for it first and skip that part without one.
 * Position changes move the system's origin, Process advances it by one tick's share of DAnim and
 * clears Active once emission has stopped and no particles remain, and Render draws it only in the
 * pass that matches Order.
 */
#include "scene/effect_element.h"

#include "particles/effect_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/tick_rate.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using F = TOxaEffect;

// The manager the root of the tree owns; none before the game has a canvas.
TXParticleManager* ParticleManagerOf(const TOxaDB* root) {
  return root != nullptr ? root->particle_manager.get() : nullptr;
}

PropValue GetEffectFNProp(const TOxaElement& e) {
  return PropValue::Str(static_cast<const F&>(e).effect_fn);
}
void SetEffectFNProp(TOxaElement& e, const PropValue& v) {
  static_cast<F&>(e).SetEffectFN(v.s);
}
// Active goes through the integer slot as 0 or 1; the setter takes any non-zero value as true.
PropValue GetActiveProp(const TOxaElement& e) {
  return PropValue::Int(static_cast<const F&>(e).active ? 1 : 0);
}
void SetActiveProp(TOxaElement& e, const PropValue& v) {
  static_cast<F&>(e).SetActive(v.i != 0);
}

const TOxaProp kEffectProps[] = {
    OXA_BASE_PROPS,
    {"EffectFN", PropType::kString, "", GetEffectFNProp, SetEffectFNProp,
     "Particle effect file, in the game folder or the resource archive."},
    OXA_FLOAT(F, d_anim, "DAnim", kReal, "0",
              "Effect time units per second of game time (0: the effect never advances)."),
    {"Active", PropType::kBoolean, "false", GetActiveProp, SetActiveProp,
     "Running: emitting, or waiting for its particles to die."},
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORD(F, hx_color, "hxColor", kCardinal, "0xFFFFFF",
            "Colour mask ANDed with every particle's colour (0xRRGGBB)."),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_HOOK(Start),
};
}  // namespace

TOxaEffect::TOxaEffect(TOxaElement* parent) : TOxaElement(parent) {}
TOxaEffect::~TOxaEffect() = default;

const TOxaClass& TOxaEffect::Class() const {
  return ClassOf(ClassId::kEffect);
}
PropTable EffectProps() {
  return kEffectProps;
}

void TOxaEffect::SetEffectFN(std::string name) {
  effect_fn = std::move(name);
  TXParticleManager* manager = ParticleManagerOf(Root());
  if (manager == nullptr) return;
  // The old system and its particles are freed before the new one is built, whatever the new file
  // holds.
  system_.reset();
  system_ = std::make_unique<TXParticleSystem>(manager->Texture(), Root()->Context().script.random);
  // A file found nowhere leaves the parameters zero: the effect never emits.
  LoadEffectFile(*system_, Root()->Context().files.Folder().path, effect_fn, Root()->Context().archive);
  // The new system starts at the element's current position, and emission starts here only when
  // the element is already active.
  system_->MoveTo(static_cast<float>(X()), static_cast<float>(Y()));
  if (active) system_->StartEmission();
}

void TOxaEffect::SetActive(bool value) {
  active = value;
  if (!system_) return;
  if (value) {
    system_->StartEmission();
  } else {
    system_->StopEmission(false);
  }
}

void TOxaEffect::SetX(int v) {
  TOxaElement::SetX(v);
  if (system_) system_->MoveTo(static_cast<float>(X()), static_cast<float>(Y()));
}

void TOxaEffect::SetY(int v) {
  TOxaElement::SetY(v);
  if (system_) system_->MoveTo(static_cast<float>(X()), static_cast<float>(Y()));
}

// Unlike SetX and SetY, an active effect restarts at x and y as passed instead of only moving its
// origin.
void TOxaEffect::SetPos(int x, int y) {
  TOxaElement::SetPos(x, y);
  if (!system_) return;
  if (active) {
    system_->Restart(static_cast<float>(x), static_cast<float>(y));
  } else {
    system_->MoveTo(static_cast<float>(x), static_cast<float>(y));
  }
}

void TOxaEffect::Render(int layer, Argb colour, double ox, double oy) {
  TOxaElement::Render(layer, colour, ox, oy);
  // The base rendering runs in every pass; the particles draw only in the pass equal to Order, and
  // only once a system exists.
  if (layer != order || !system_) return;
  TXParticleManager* manager = ParticleManagerOf(Root());
  if (manager == nullptr) return;
  // The texture is taken afresh each frame: it is replaced when the window
  // mode changes and every picture is reloaded.
  system_->SetImage(manager->Texture());
  Canvas& canvas = manager->GetCanvas();
  canvas.SetAntialias(true);
  // Offsets are rounded half to even; the OR with 0xFF000000 forces full alpha, so the top byte of
  // hx_color has no effect.
  system_->Render(canvas, static_cast<float>(RoundHalfEven(ox)),
                  static_cast<float>(RoundHalfEven(oy)), hx_color | 0xFF000000u);
}

void TOxaEffect::Process() {
  if (system_) {
    system_->Update(TimeStep(1));
    // Active ends only once emission has stopped and the last particle is gone; a system still
    // emitting stays active even with zero particles.
    if (active && !system_->Emitting() && system_->Count() == 0) active = false;
  }
  TOxaElement::Process();
}

void TOxaEffect::Start() {
  // Emission starts before the hook runs, so the Start hook sees Active already true.
  SetActive(true);
  // An empty event name leaves the current one as it is.
  RunHook(Hook::kStart, "");
}

void TOxaEffect::Break() {
  // StopEmission(true) drops the live particles; SetActive(false) then clears the flag.
  if (system_) system_->StopEmission(true);
  SetActive(false);
}

// Unlike Process, this never clears Active, even when the update leaves no particles.
void TOxaEffect::Advance(double amount) {
  if (system_) system_->Update(TimeStep(amount));
}

// ticks / 30 * DAnim: one tick at DAnim 60 gives 1 / 30 * 60 = 2 effect time units; DAnim 0 gives
// 0, so the effect stands still.
float TOxaEffect::TimeStep(double ticks) const {
  return static_cast<float>(ticks / kTicksPerSecond * d_anim);
}

}  // namespace oxa
