#include "scene/shape.h"

#include <algorithm>

#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using Sh = TOxaShape;
using L = TOxaImList;

RectI Intersect(RectI a, RectI b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

namespace {
const TOxaProp kShapeProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(Sh, hx_draw_fx, "hxDrawFx", kCardinal, "1284"),
    OXA_RGB(Sh, colour, "hxColor", "0xFFFFFF"),
    OXA_ALPHA(Sh, colour, "hxTrans", "255"),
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
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_ORD(Sh, crop, "Crop", kBoolean, "false"),
};
}  // namespace

namespace {
const TOxaProp kImListProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(L, row_count, "RowCount", kInteger, "0"),
    OXA_ORD(L, col_count, "ColCount", kInteger, "0"),
    OXA_ORD(L, space, "Space", kInteger, "0"),
    OXA_ORD(L, scroll_pos, "ScrollPos", kInteger, "0"),
    OXA_SIZE_PROP(X, "0"),
    OXA_SIZE_PROP(Y, "0"),
    OXA_ORD(L, el_width, "ElWidth", kInteger, "0"),
    OXA_ORD(L, el_height, "ElHeight", kInteger, "0"),
    OXA_FLOAT(L, scale, "Scale", kReal, "0"),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false"),
    OXA_HOOK(MouseIn),
    OXA_HOOK(MouseOut),
    OXA_HOOK(MouseDown),
};
}  // namespace

TOxaShape::TOxaShape(TOxaElement* parent) : TOxaElement(parent) {}
TOxaImList::TOxaImList(TOxaElement* parent) : TOxaElement(parent) {
  no_ms_oxadb = true;
}

const TOxaClass& TOxaShape::Class() const {
  return ClassTable()[9];
}
const TOxaClass& TOxaImList::Class() const {
  return ClassTable()[8];
}

PropTable ShapeProps() {
  return kShapeProps;
}
PropTable ImListProps() {
  return kImListProps;
}

void TOxaShape::Render(int layer, Argb colour_in, double ox, double oy) {
  Canvas* canvas = Root() ? Root()->canvas : nullptr;
  const int left = static_cast<int>(RoundHalfEven(ox + rx));
  const int top = static_cast<int>(RoundHalfEven(oy + ry));
  RectI saved{};
  if (crop && canvas) {
    saved = canvas->ClipRect();
    const int right = static_cast<int>(RoundHalfEven(ox + rx + size_x));
    const int bottom = static_cast<int>(RoundHalfEven(oy + ry + size_y));
    canvas->SetClipRect(Intersect(saved, {left, top, right - left, bottom - top}));
  }
  if (layer == order && canvas) canvas->FillRect(left, top, size_x, size_y, colour, hx_draw_fx);
  TOxaElement::Render(layer, colour_in, ox, oy);
  if (crop && canvas) canvas->SetClipRect(saved);
}

}  // namespace oxa
