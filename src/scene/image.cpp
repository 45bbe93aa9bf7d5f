#include "scene/image.h"

#include "scene/class_table.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using I = TOxaImage;

// Scale and Angle are kept in thousandths; the published values are floats.
template <auto M>
PropValue GetMilli(const TOxaElement& e) {
  return PropValue::Float(static_cast<const I&>(e).*M / 1000.0L);
}
template <auto M>
void SetMilli(TOxaElement& e, const PropValue& v) {
  static_cast<I&>(e).*M = static_cast<std::int32_t>(RoundHalfEven(v.f * 1000.0L));
}
}  // namespace

namespace {
const TOxaProp kImageProps[] = {
    OXA_BASE_PROPS,
    OXA_STR(I, im_image, "imImage"),
    OXA_ORD(I, hx_draw_fx, "hxDrawFx", kCardinal, "1284"),
    OXA_ORD(I, pos_hor, "PosHor", kPosHor, "0"),
    OXA_ORD(I, pos_vert, "PosVert", kPosVert, "0"),
    {"Scale", PropType::kExtended, "1", GetMilli<&I::scale_milli>, SetMilli<&I::scale_milli>},
    {"Angle", PropType::kExtended, "0", GetMilli<&I::angle_milli>, SetMilli<&I::angle_milli>},
    OXA_RGB(I, colour, "hxColor", "0xFFFFFF"),
    OXA_ALPHA(I, colour, "hxTrans", "255"),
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
    OXA_ORD(I, anim, "Anim", kInteger, "0"),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false"),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_FLOAT(I, scale_x, "ScaleX", kExtended, "1"),
    OXA_FLOAT(I, scale_y, "ScaleY", kExtended, "1"),
    OXA_ORD(I, interpol, "Interpol", kBoolean, "true"),
    OXA_ORD(I, interpol_sc, "InterpolSc", kBoolean, "true"),
    OXA_BOOL_PROP(ms_keep, "MsKeep", "false"),
    OXA_TAG_PROP,
    OXA_STR(I, text_id, "TextId"),
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
};
}  // namespace

TOxaImage::TOxaImage(TOxaElement* parent) : TOxaElement(parent) {}
const TOxaClass& TOxaImage::Class() const {
  return ClassTable()[2];
}
PropTable ImageProps() {
  return kImageProps;
}

}  // namespace oxa
