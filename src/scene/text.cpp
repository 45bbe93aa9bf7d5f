#include "scene/text.h"

#include "scene/db.h"

#include <algorithm>
#include <cmath>

#include "media/font_list.h"
#include "scene/class_table.h"
#include "scene/prop_helpers.h"
#include "scene/scene_access.h"
#include "scene/text_layout.h"

namespace oxa {

namespace {
using T = TOxaText;

PropValue GetText(const TOxaElement& e) {
  return PropValue::Str(static_cast<const T&>(e).text);
}
void SetText(TOxaElement& e, const PropValue& v) {
  static_cast<T&>(e).SetText(v.s);
}
void SetTextId(TOxaElement& e, const PropValue& v) {
  static_cast<T&>(e).SetTextId(v.s);
}
void SetFont(TOxaElement& e, const PropValue& v) {
  static_cast<T&>(e).SetFont(v.s);
}

// A stored field whose change re-lays the text out.
template <auto M>
void SetOrdAndRebuild(TOxaElement& e, const PropValue& v) {
  props::SetOrd<T, M>(e, v);
  static_cast<T&>(e).Rebuild();
}
void SetScale(TOxaElement& e, const PropValue& v) {
  props::SetFloat<T, &T::scale>(e, v);
  static_cast<T&>(e).Rebuild();
}

bool Whole(double v) {
  return std::floor(v) == v;
}

// Start of a line or block of `size` in a box of `box` for an alignment.
double AlignedStart(int anchor, double box, double size) {
  if (anchor == phCenter) return (box - size) / 2;
  if (anchor == phRight) return box - size;
  return 0;
}
}  // namespace

namespace {
const TOxaProp kTextProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(T, hx_draw_fx, "hxDrawFx", kCardinal, "1284"),
    OXA_RGB(T, colour1, "hxColor1", "0xFFFFFF"),
    OXA_ALPHA(T, colour1, "hxTrans1", "255"),
    OXA_RGB(T, colour2, "hxColor2", "0"),
    OXA_ALPHA(T, colour2, "hxTrans2", "0"),
    OXA_BOOL_PROP(moused_not_vis, "MousedNotVis", "false"),
    OXA_POINTER_HOOKS,
    OXA_BOOL_PROP(moused_vis, "MousedVis", "true"),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false"),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_SIZE_PROP(X, "100"),
    OXA_SIZE_PROP(Y, "100"),
    {"Font", PropType::kString, "", props::GetStr<T, &T::font>, SetFont},
    OXA_ORD(T, pos_hor, "PosHor", kPosHor, "0"),
    OXA_ORD(T, pos_vert, "PosVert", kPosVert, "0"),
    {"TextId", PropType::kString, "", props::GetStr<T, &T::text_id>, SetTextId},
    {"AutoEnter", PropType::kBoolean, "false", props::GetOrd<T, &T::auto_enter>,
     SetOrdAndRebuild<&T::auto_enter>},
    {"EnEnter", PropType::kBoolean, "false", props::GetOrd<T, &T::en_enter>,
     SetOrdAndRebuild<&T::en_enter>},
    {"AutoScale", PropType::kBoolean, "false", props::GetOrd<T, &T::auto_scale>,
     SetOrdAndRebuild<&T::auto_scale>},
    OXA_FLOAT(T, interval, "Interval", kReal, "0"),
    {"Text", PropType::kString, "", GetText, SetText},
    {"Scale", PropType::kReal, "1", props::GetFloat<T, &T::scale>, SetScale},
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

void TOxaText::SetSizeX(int v) {
  size_x = v;
  Rebuild();
}

void TOxaText::SetTextId(const std::string& id) {
  text_id = id;
  Rebuild();
}

void TOxaText::SetFont(const std::string& name) {
  font = name;
  FontList* fonts = GlobalServices().fonts;
  font_face = fonts != nullptr ? fonts->Find(name) : nullptr;
  Rebuild();
}

void TOxaText::SetText(const std::string& value) {
  if (!text_id.empty() && Root() != nullptr) {
    text = Root()->LookupText(text_id);
  } else if (&value != &text) {
    text = value;
  }
  if (!en_enter || font_face == nullptr) {
    display_text = text;
    return;
  }
  font_face->scale = static_cast<float>(scale);
  display_text = SplitLines(text);
  if (auto_enter) {
    const Font* face = font_face;
    display_text = WrapWords(display_text, size_x,
                             [face](const std::string& s) { return face->TextWidth(s); });
  }
}

double TOxaText::TextSize() const {
  if (font_face == nullptr) return 0;
  font_face->scale = static_cast<float>(scale);
  return font_face->TextWidth(text);
}

TOxaElement* TOxaText::HitTest(int layer, int x, int y, int, std::uint8_t) {
  if (!PassesMouseGate(*this) || layer != order) return nullptr;
  // 64-bit sums: a box at the edge of the integer range must not wrap.
  const std::int64_t left = X(), top = Y();
  if (x >= left && x <= left + size_x && y >= top && y <= top + size_y) return this;
  return nullptr;
}

void TOxaText::Render(int layer, Argb colour, double ox, double oy) {
  Canvas* canvas = SceneCanvas(*this);
  if (layer == order && font_face != nullptr && !display_text.empty()) {
    Font& face = *font_face;
    face.scale = static_cast<float>(scale);
    std::string block = display_text;
    if (block.back() != '\0') block.push_back('\0');
    const auto lines = static_cast<double>(std::count(block.begin(), block.end(), '\0'));
    const double line_height = face.TextHeight(display_text);
    const double block_height = lines * line_height + (lines - 1) * interval;
    const double v = AlignedStart(pos_vert, size_y, block_height);
    face.shadow_colour = hx_shad_color;
    face.style = (shadow ? Font::kStyleShadow : 0) | (emboss ? Font::kStyleEmboss : 0);
    double t = 0;
    size_t start = 0;
    for (size_t end = block.find('\0'); end != std::string::npos;
         start = end + 1, end = block.find('\0', start)) {
      const std::string line = block.substr(start, end - start);
      const double u = AlignedStart(pos_hor, size_x, face.TextWidth(line));
      const double x = ox + rx + u;
      const double y = oy + ry + t + v;
      if (canvas != nullptr) canvas->SetAntialias(scale != 1 || !Whole(x) || !Whole(y));
      face.TextOut(line, static_cast<float>(x), static_cast<float>(y), colour1, colour2,
                   hx_draw_fx);
      t += face.TextHeight(line) + interval;
    }
  }
  TOxaElement::Render(layer, colour, ox, oy);
}

}  // namespace oxa
