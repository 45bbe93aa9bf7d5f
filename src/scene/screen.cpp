#include "scene/screen.h"

#include "scene/class_table.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using S = TOxaScreen;
using X = TOxaExScreen;

}  // namespace

namespace {
const TOxaProp kScreenProps[] = {
    OXA_BASE_PROPS,
    OXA_STR(S, im_back, "ImBack"),
    OXA_SIZE_PROP(X, "0"),
    OXA_SIZE_PROP(Y, "0"),
    OXA_ORD(S, hx_draw_fx, "hxDrawFx", kCardinal, "1"),
    OXA_ORD(S, agro, "Agro", kInteger, "0"),
    OXA_ORD(S, modal, "Modal", kBoolean, "false"),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_HOOK(Show),
    OXA_TAG_PROP,
    OXA_ORD(S, allways_load, "AllwaysLoad", kBoolean, "false"),
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_HOOK(Render),
    OXA_BOOL_PROP(auto_init, "AutoInit", "true"),
};
}  // namespace

namespace {
const TOxaProp kExScreenProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(X, pos_hor, "PosHor", kPosHor, "0"),
    OXA_ORD(X, pos_vert, "PosVert", kPosVert, "0"),
    OXA_ORD(X, ob_screen, "obScreen", kInteger, "0"),
    OXA_HOOK(VarRS),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(MouseIn),
    OXA_HOOK(MouseOut),
    OXA_HOOK(MouseMove),
    OXA_HOOK(MouseDown),
    OXA_HOOK(MouseUp),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORD(X, modal, "Modal", kBoolean, "false"),
    OXA_HOOK(Show),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_ORD(X, processing, "Processing", kBoolean, "true"),
};
}  // namespace

TOxaScreen::TOxaScreen(TOxaElement* parent) : TOxaElement(parent) {
  moused_not_vis = true;
}
TOxaExScreen::TOxaExScreen(TOxaElement* parent) : TOxaElement(parent) {}

const TOxaClass& TOxaScreen::Class() const {
  return ClassTable()[1];
}
const TOxaClass& TOxaExScreen::Class() const {
  return ClassTable()[3];
}

PropTable ScreenProps() {
  return kScreenProps;
}
PropTable ExScreenProps() {
  return kExScreenProps;
}

}  // namespace oxa
