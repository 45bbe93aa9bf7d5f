// TOxaEffect: places a particle system in a scene.
#pragma once

#include "scene/element.h"

namespace oxa {

class TOxaEffect : public TOxaElement {
 public:
  explicit TOxaEffect(TOxaElement* parent);
  const TOxaClass& Class() const override;

  std::string effect_fn;
  double d_anim = 0;
  bool active = false;
  std::uint32_t hx_color = 0xFFFFFF;  // a plain 32-bit word, not split
};

PropTable EffectProps();

}  // namespace oxa
