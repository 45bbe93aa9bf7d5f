/*
 * Implements a text box element. Property setters that change what is laid out call Rebuild, which
 * goes back through SetText to re-derive display_text with SplitLines and WrapWords. Render draws
 * only on the element's own layer. Alpha-blended text is drawn once into a canvas image by
 * RedrawPicture and copied each frame by DrawPicture while its PictureKey stays the same; any
 * other case, or a failed picture, draws glyph by glyph through DrawLines. LayOut places the lines
 * for both paths, and the font face's scale, shadow colour and style are set on it before it is
 * measured or drawn.
 */
#include "scene/text.h"

#include "scene/db.h"

#include <algorithm>
#include <cmath>

#include "media/font_list.h"
#include "platform/author_notes.h"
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
// While TextId is set, the value given here is ignored and the language text is loaded instead.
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
  // The flag is stored before Rebuild, so the rebuild sees the new value.
  props::SetOrd<T, M>(e, v);
  static_cast<T&>(e).Rebuild();
}
void SetScale(TOxaElement& e, const PropValue& v) {
  props::SetFloat<T, &T::scale>(e, v);
  static_cast<T&>(e).Rebuild();
}

// For example 3.0 is whole and 3.5 is not; a position that is not whole turns antialiasing on in
// DrawLines.
bool Whole(double v) {
  return std::floor(v) == v;
}

// Start of a line or block of `size` in a box of `box` for an alignment.
double AlignedStart(int anchor, double box, double size) {
  // With a box of 100 and a size of 40, centre gives 30 and right gives 60. Any other anchor gives
  // 0. A size larger than the box gives a negative start.
  if (anchor == phCenter) return (box - size) / 2;
  if (anchor == phRight) return box - size;
  return 0;
}
}  // namespace

namespace {
// Entries whose setter is SetOrdAndRebuild, SetScale, SetText, SetTextId or SetFont rebuild
// display_text; the other entries only store their value.
const TOxaProp kTextProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(T, hx_draw_fx, "hxDrawFx", kCardinal, "1284", props::kDrawFxMeaning),
    OXA_RGB(T, colour1, "hxColor1", "0xFFFFFF", "Colour of the letters at the top, 0xRRGGBB."),
    OXA_ALPHA(T, colour1, "hxTrans1", "255", "Opacity at the top, 0 to 255."),
    OXA_RGB(T, colour2, "hxColor2", "0",
            "Colour of the letters at the bottom (a vertical gradient with hxColor1)."),
    OXA_ALPHA(T, colour2, "hxTrans2", "0", "Opacity at the bottom."),
    OXA_BOOL_PROP(moused_not_vis, "MousedNotVis", "false", props::kMousedNotVisMeaning),
    OXA_POINTER_HOOKS,
    OXA_BOOL_PROP(moused_vis, "MousedVis", "true", props::kMousedVisMeaning),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false", props::kNoMsOxaDBMeaning),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_SIZE_PROP(X, "100", "Width of the text box."),
    OXA_SIZE_PROP(Y, "100", "Height of the text box."),
    {"Font", PropType::kString, "", props::GetStr<T, &T::font>, SetFont,
     "Font name, from the resource archive named by the root's FileFonts."},
    OXA_ORD(T, pos_hor, "PosHor", kPosHor, "0",
            "Alignment of the lines in the box: 0 left, 1 centre, 2 right."),
    OXA_ORD(T, pos_vert, "PosVert", kPosVert, "0",
            "Vertical alignment in the box: 0 top, 1 centre, 2 bottom."),
    {"TextId", PropType::kString, "", props::GetStr<T, &T::text_id>, SetTextId,
     "Language id (SECTION.KEY) whose text is shown."},
    {"AutoEnter", PropType::kBoolean, "false", props::GetOrd<T, &T::auto_enter>,
     SetOrdAndRebuild<&T::auto_enter>, "Wrap lines at SizeX (with EnEnter)."},
    {"EnEnter", PropType::kBoolean, "false", props::GetOrd<T, &T::en_enter>,
     SetOrdAndRebuild<&T::en_enter>, "Honour line breaks in the text."},
    {"AutoScale", PropType::kBoolean, "false", props::GetOrd<T, &T::auto_scale>,
     SetOrdAndRebuild<&T::auto_scale>, "Stored; no effect."},
    OXA_FLOAT(T, interval, "Interval", kReal, "0", "Extra space between lines, in pixels."),
    {"Text", PropType::kString, "", GetText, SetText, "The text shown."},
    {"Scale", PropType::kReal, "1", props::GetFloat<T, &T::scale>, SetScale, "Font scale."},
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_ORD(T, hx_shad_color, "hxShadColor", kCardinal, "0",
            "Colour of the shadow or emboss, 0xAARRGGBB."),
    OXA_ORD(T, emboss, "Emboss", kBoolean, "false", "Draw the letters embossed."),
    OXA_ORD(T, shadow, "Shadow", kBoolean, "false", "Draw the letters with a shadow."),
};
}  // namespace

TOxaText::TOxaText(TOxaElement* parent) : TOxaElement(parent) {}
const TOxaClass& TOxaText::Class() const {
  return ClassOf(ClassId::kText);
}
PropTable TextProps() {
  return kTextProps;
}

// The width is the wrap limit, so it rebuilds; SetSizeY does not, because height only matters for
// vertical placement at draw time.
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
  GameContext* context = ContextOf(*this);
  FontList* fonts = context != nullptr ? context->fonts : nullptr;
  // font_face stays null when the context has no font list or the name is not found; SetText then
  // keeps the raw text, and Render draws nothing.
  font_face = fonts != nullptr ? fonts->Find(name) : nullptr;
  // Fonts come only from the game's archive (the root's FileFonts).
  AuthorNotes* notes = context != nullptr ? context->notes : nullptr;
  if (fonts && !font_face && !name.empty() && notes) {
    notes->Missing("font", name, "not in the font archive");
  }
  Rebuild();
}

void TOxaText::SetText(const std::string& value) {
  // Rebuild therefore fetches the language text again each time it runs.
  if (!text_id.empty() && Root() != nullptr) {
    text = Root()->Context().files.LookupText(text_id);
  } else if (&value != &text) {
    text = value;
  }
  // Here display_text has no closing byte 0; LayOut adds one before counting lines.
  if (!en_enter || font_face == nullptr) {
    display_text = text;
    return;
  }
  // The face holds its scale as state, so the scale is set before every measurement.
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

// The box edges are inclusive: a box at X 10 with width 100 answers for x from 10 to 110.
TOxaElement* TOxaText::HitTest(int layer, int x, int y, int, std::uint8_t) {
  if (!PassesMouseGate(*this) || layer != order) return nullptr;
  // 64-bit sums: a box at the edge of the integer range must not wrap.
  const std::int64_t left = X(), top = Y();
  if (x >= left && x <= left + size_x && y >= top && y <= top + size_y) return this;
  return nullptr;
}

std::vector<TOxaText::Line> TOxaText::LayOut(const Font& face, double& v) const {
  std::string block = display_text;
  // WrapWords output and raw text lack the final byte 0, while SplitLines output has it. Adding it
  // only when missing makes the count equal the number of lines either way: "ab\0cd" becomes
  // "ab\0cd\0", which counts 2.
  if (block.back() != '\0') block.push_back('\0');
  const auto count = static_cast<double>(std::count(block.begin(), block.end(), '\0'));
  // The block's height for vertical alignment uses one height measured over the whole display
  // text. Line spacing uses each line's own height.
  const double line_height = face.TextHeight(display_text);
  // With 2 lines of height 20 and interval 4, the block is 44 high; centred in a box of 100, v
  // becomes 28.
  const double block_height = count * line_height + (count - 1) * interval;
  v = AlignedStart(pos_vert, size_y, block_height);
  std::vector<Line> lines;
  double t = 0;
  size_t start = 0;
  for (size_t end = block.find('\0'); end != std::string::npos;
       start = end + 1, end = block.find('\0', start)) {
    std::string line = block.substr(start, end - start);
    const double u = AlignedStart(pos_hor, size_x, face.TextWidth(line));
    const double height = face.TextHeight(line);
    lines.push_back({std::move(line), u, t});
    t += height + interval;
  }
  return lines;
}

bool TOxaText::DrawLines(Canvas* canvas, const Font& face, double x0, double y0, double shift_x,
                         double shift_y) const {
  double v = 0;
  bool antialias = false;
  for (const Line& line : LayOut(face, v)) {
    const double x = x0 + line.u;
    const double y = y0 + line.t + v;
    // Scaling or a fractional position turns antialiasing on, for example x = 10.5. Only the last
    // line's setting is returned.
    antialias = scale != 1 || !Whole(x) || !Whole(y);
    // A null canvas skips only the filter setting; TextOut is still called.
    if (canvas != nullptr) canvas->SetAntialias(antialias);
    face.TextOut(line.text, static_cast<float>(x - shift_x), static_cast<float>(y - shift_y),
                 colour1, colour2, hx_draw_fx);
  }
  return antialias;
}

TOxaText::~TOxaText() {
  // The image belongs to the canvas that added it, so it is removed there.
  if (picture_.canvas != nullptr) picture_.canvas->RemoveImage(picture_.image);
}

// Draws the picture of the text, drawing it anew first when anything it
// shows changed; false when the canvas cannot hold one.
bool TOxaText::DrawPicture(Canvas& canvas, const Font& face, double x0, double y0) {
  // With x0 = 12.25 the whole part is 12 and the fraction 0.25 goes into the key, so moving by
  // whole pixels reuses the picture.
  const double whole_x = std::floor(x0), whole_y = std::floor(y0);
  const PictureKey key{display_text, &face,    face.Revision(), scale,    colour1,
                       colour2,      hx_shad_color, face.style, pos_hor,  pos_vert,
                       size_x,       size_y,  interval,        x0 - whole_x, y0 - whole_y};
  // The picture is drawn again when it is invalid, belongs to another canvas or has a different
  // key. If that fails, false tells Render to draw glyph by glyph.
  if (!(picture_.valid && picture_.canvas == &canvas && picture_.key == key) &&
      !RedrawPicture(canvas, face, key, x0, y0)) {
    return false;
  }
  // With no ink nothing is copied, but the call still counts as drawn.
  if (picture_.has_ink) {
    canvas.SetAntialias(false);
    // The image is placed at the whole-pixel origin plus the ink box offset recorded when it was
    // drawn.
    canvas.DrawPattern(picture_.image, static_cast<float>(whole_x + picture_.left),
                       static_cast<float>(whole_y + picture_.top), 0, 0xFFFFFFFFu, kFxBlend);
  }
  // As the glyphs themselves would have left it.
  canvas.SetAntialias(picture_.last_antialias);
  return true;
}

bool TOxaText::RedrawPicture(Canvas& canvas, const Font& face, const PictureKey& key, double x0,
                             double y0) {
  if (picture_.canvas != &canvas) {
    // An image of another canvas is that canvas's to drop.
    picture_ = Picture{};
    picture_.image = canvas.AddImage("");
    if (picture_.image == kNoImage) return false;
    picture_.canvas = &canvas;
  }
  // The picture stays invalid until drawing completes, so a failure part-way never leaves an old
  // picture to be reused.
  picture_.valid = false;
  double v = 0;
  RectF ink;
  for (const Line& line : LayOut(face, v)) {
    const RectF r = face.GlyphBounds(line.text, static_cast<float>(x0 + line.u),
                                     static_cast<float>(y0 + line.t + v));
    // Lines with empty bounds are left out; the first non-empty bounds start the ink box and later
    // ones widen it.
    if (r.w <= 0 || r.h <= 0) continue;
    if (ink.w <= 0) {
      ink = r;
      continue;
    }
    const float right = std::max(ink.x + ink.w, r.x + r.w);
    const float bottom = std::max(ink.y + ink.h, r.y + r.h);
    ink.x = std::min(ink.x, r.x), ink.y = std::min(ink.y, r.y);
    ink.w = right - ink.x, ink.h = bottom - ink.y;
  }
  // The box is snapped outward to whole pixels: ink at x 3.4 with width 10 gives left 3 and width
  // ceil(13.4) - 3 = 11.
  const double left = std::floor(ink.x), top = std::floor(ink.y);
  const double width = std::ceil(ink.x + ink.w) - left, height = std::ceil(ink.y + ink.h) - top;
  picture_.has_ink = ink.w > 0;
  if (picture_.has_ink) {
    if (!canvas.BeginImageTarget(picture_.image, static_cast<int>(width),
                                 static_cast<int>(height))) {
      canvas.RemoveImage(picture_.image);
      picture_ = Picture{};
      // Remembering the canvas makes Render stop trying pictures there and draw glyphs directly
      // from then on.
      no_pictures_on_ = &canvas;
      return false;
    }
    // Each glyph is shifted by (left, top), so the ink box's corner lands at the image's (0, 0).
    picture_.last_antialias = DrawLines(&canvas, face, x0, y0, left, top);
    canvas.EndImageTarget();
  } else {
    // With no ink, the lines are still run to get the antialias state that DrawPicture restores.
    picture_.last_antialias = DrawLines(nullptr, face, x0, y0, 0, 0);
  }
  // For a left of 3 and x0 of 2.7 this stores 3 - 2 = 1. Because the fraction is part of the key,
  // the offset stays right for any whole-pixel move.
  picture_.left = static_cast<int>(left - std::floor(x0));
  picture_.top = static_cast<int>(top - std::floor(y0));
  picture_.key = key;
  picture_.valid = true;
  return true;
}

void TOxaText::Render(int layer, Argb colour, double ox, double oy) {
  Canvas* canvas = SceneCanvas(*this);
  if (layer == order && font_face != nullptr && !display_text.empty()) {
    Font& face = *font_face;
    face.scale = static_cast<float>(scale);
    face.shadow_colour = hx_shad_color;
    // The style and shadow colour are set on the face before DrawPicture builds its key, since the
    // key reads face.style.
    face.style = (shadow ? Font::kStyleShadow : 0) | (emboss ? Font::kStyleEmboss : 0);
    const double x0 = ox + rx, y0 = oy + ry;
    // Alpha-blended text on a canvas that can hold its picture is drawn
    // once and copied; other effects do not compose into a picture.
    const bool pictured = canvas != nullptr && canvas != no_pictures_on_ &&
                          hx_draw_fx == kFxBlend && face.Loaded() && std::isfinite(x0) &&
                          std::isfinite(y0) && DrawPicture(*canvas, face, x0, y0);
    // This covers other draw effects, a missing or unloaded face, a non-finite origin and failed
    // pictures.
    if (!pictured) DrawLines(canvas, face, x0, y0, 0, 0);
  }
  // The base Render runs for every layer, whether or not this text was drawn.
  TOxaElement::Render(layer, colour, ox, oy);
}

}  // namespace oxa
