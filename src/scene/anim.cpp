#include "scene/anim.h"

#include "scene/class_table.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using A = TOxaAnim;
using K = TOxaAnKey;
using XA = TOxaExAnim;
}  // namespace

namespace {
const TOxaProp kAnimProps[] = {
    OXA_BASE_PROPS,
    OXA_STR(A, im_back, "ImBack"),
    OXA_SIZE_PROP(X, "0"),
    OXA_SIZE_PROP(Y, "0"),
    OXA_ORD(A, hx_draw_fx, "hxDrawFx", kCardinal, "1"),
    OXA_ORD(A, agro, "Agro", kInteger, "0"),
    OXA_ORD(A, modal, "Modal", kBoolean, "false"),
    OXA_ORD(A, pos, "Pos", kInteger, "0"),
    OXA_ORD(A, morph, "Morph", kBoolean, "false"),
    OXA_ORD(A, rep, "Rep", kBoolean, "false"),
    OXA_ORD(A, show_an, "ShowAn", kBoolean, "false"),
    OXA_ORD(A, active, "Active", kBoolean, "false"),
    OXA_HOOK(Stop),
    OXA_HOOK(Start),
    OXA_HOOK(Anim),
    OXA_HOOK(Init),
    OXA_HOOK(Update),
    OXA_ORDER_PROP,
    OXA_FLOAT(A, angle, "Angle", kExtended, "0"),
    OXA_HOOK(VarRS),
    OXA_ORD(A, interpol, "Interpol", kBoolean, "false"),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_HOOK(Process),
};
}  // namespace

namespace {
const TOxaProp kAnKeyProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(K, count, "Count", kWord, "0"),
    OXA_ORD(K, morph, "Morph", kBoolean, "false"),
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
};
}  // namespace

namespace {
const TOxaProp kExAnimProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(XA, pos_hor, "PosHor", kPosHor, "0"),
    OXA_ORD(XA, pos_vert, "PosVert", kPosVert, "0"),
    OXA_ORD(XA, ob_anim, "obAnim", kInteger, "0"),
    OXA_ORD(XA, pos, "Pos", kInteger, "0"),
    OXA_ORD(XA, rep, "Rep", kBoolean, "false"),
    OXA_ORD(XA, active, "Active", kBoolean, "false"),
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
};
}  // namespace

TOxaAnim::TOxaAnim(TOxaElement* parent) : TOxaElement(parent) {
  moused_not_vis = true;
}
TOxaAnKey::TOxaAnKey(TOxaElement* parent) : TOxaElement(parent) {}
TOxaExAnim::TOxaExAnim(TOxaElement* parent) : TOxaElement(parent) {}

const TOxaClass& TOxaAnim::Class() const {
  return ClassTable()[4];
}
const TOxaClass& TOxaAnKey::Class() const {
  return ClassTable()[5];
}
const TOxaClass& TOxaExAnim::Class() const {
  return ClassTable()[6];
}

PropTable AnimProps() {
  return kAnimProps;
}
PropTable AnKeyProps() {
  return kAnKeyProps;
}
PropTable ExAnimProps() {
  return kExAnimProps;
}

}  // namespace oxa
