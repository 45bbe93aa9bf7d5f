#include "scene/text.h"

#include "scene/class_table.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using T = TOxaText;
}

namespace {
const TOxaProp kTextProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(T, hx_draw_fx, "hxDrawFx", kCardinal, "1284"),
    OXA_RGB(T, colour1, "hxColor1", "0xFFFFFF"),
    OXA_ALPHA(T, colour1, "hxTrans1", "255"),
    OXA_RGB(T, colour2, "hxColor2", "0"),
    OXA_ALPHA(T, colour2, "hxTrans2", "0"),
    OXA_BOOL_PROP(moused_not_vis, "MousedNotVis", "false"),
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
    OXA_BOOL_PROP(moused_vis, "MousedVis", "true"),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false"),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_SIZE_PROP(X, "100"),
    OXA_SIZE_PROP(Y, "100"),
    OXA_STR(T, font, "Font"),
    OXA_ORD(T, pos_hor, "PosHor", kPosHor, "0"),
    OXA_ORD(T, pos_vert, "PosVert", kPosVert, "0"),
    OXA_STR(T, text_id, "TextId"),
    OXA_ORD(T, auto_enter, "AutoEnter", kBoolean, "false"),
    OXA_ORD(T, en_enter, "EnEnter", kBoolean, "false"),
    OXA_ORD(T, auto_scale, "AutoScale", kBoolean, "false"),
    OXA_FLOAT(T, interval, "Interval", kReal, "0"),
    OXA_STR(T, text, "Text"),
    OXA_FLOAT(T, scale, "Scale", kReal, "1"),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_ORD(T, hx_shad_color, "hxShadColor", kCardinal, "0"),
    OXA_ORD(T, emboss, "Emboss", kBoolean, "false"),
    OXA_ORD(T, shadow, "Shadow", kBoolean, "false"),
};
}  // namespace

TOxaText::TOxaText(TOxaElement* parent) : TOxaElement(parent) {}
const TOxaClass& TOxaText::Class() const {
  return ClassTable()[10];
}
PropTable TextProps() {
  return kTextProps;
}

}  // namespace oxa
