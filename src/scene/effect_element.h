// TOxaEffect: places a particle system in a scene. It keeps the system's
// origin at its own position, advances it every tick by DAnim / 30 effect
// time units and draws its particles on its own layer.
#pragma once

#include <memory>

#include "scene/element.h"

namespace oxa {

class TXParticleSystem;

class TOxaEffect : public TOxaElement {
 public:
  explicit TOxaEffect(TOxaElement* parent);
  ~TOxaEffect() override;
  const TOxaClass& Class() const override;

  void SetX(int v) override;
  void SetY(int v) override;
  // An active effect restarts its emission at the new place.
  void SetPos(int x, int y) override;
  void Render(int layer, Argb colour, double ox, double oy) override;
  // Advances the system one tick and ends `Active` once nothing is left.
  void Process() override;

  // What the script functions AnimStart, AnimStop, AnimBreak and ProcEf do.
  void Start();
  void Stop() { SetActive(false); }
  // Stops emitting and drops every live particle at once.
  void Break();
  // One update of `amount` ticks' worth of effect time; `Active` is left alone.
  void Advance(double amount);

  // Property setters with side effects.
  // Replaces the system (all particles are lost) when the root has a
  // particle manager, and loads the named effect file into it.
  void SetEffectFN(std::string name);
  // True starts emission, false stops it (particles in flight live on).
  void SetActive(bool value);

  // None until EffectFN is set while the root has a particle manager.
  TXParticleSystem* System() const { return system_.get(); }

  std::string effect_fn;
  double d_anim = 0;
  bool active = false;
  std::uint32_t hx_color = 0xFFFFFF;  // a plain 32-bit word, not split

 private:
  float TimeStep(double ticks) const;

  std::unique_ptr<TXParticleSystem> system_;
};

PropTable EffectProps();

}  // namespace oxa
