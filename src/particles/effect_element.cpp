/*
 * Declares TOxaEffect's saved properties by file name, type and default, alongside its hooks and
 * the shared base properties, and links the class to its class-table entry.
 */
#include "particles/effect_element.h"

#include "scene/class_table.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using F = TOxaEffect;

// Defaults are given as text, for example hxColor as 0xFFFFFF, matching the field initialiser.
const TOxaProp kEffectProps[] = {
    OXA_BASE_PROPS,
    OXA_STR(F, effect_fn, "EffectFN"),
    OXA_FLOAT(F, d_anim, "DAnim", kReal, "0"),
    OXA_ORD(F, active, "Active", kBoolean, "false"),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORD(F, hx_color, "hxColor", kCardinal, "0xFFFFFF"),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_HOOK(Start),
};
}  // namespace

TOxaEffect::TOxaEffect(TOxaElement* parent) : TOxaElement(parent) {}
const TOxaClass& TOxaEffect::Class() const {
  return ClassTable()[7];
}
PropTable EffectProps() {
  return kEffectProps;
}

}  // namespace oxa
