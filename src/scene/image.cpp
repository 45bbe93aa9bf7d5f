/*
 * The image element: its property table, binding its picture through the scene's image manager,
 * drawing, and hit testing. Render loads resources and any picture still only registered, draws it
 * only when the layer equals its order, then moves the origin to the picture's top-left corner
 * before the base class renders the children. Sizes come from the frame size times Scale, which is
 * stored in thousandths, and ScaleX or ScaleY. Quad placement and the point-to-pixel mapping are
 * handed to the image geometry functions. Without an image manager, as in tools, only the name is
 * kept and every size is 0.
 */
#include "scene/image.h"

#include "scene/class_table.h"
#include "scene/image_geometry.h"
#include "scene/prop_helpers.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {
using I = TOxaImage;

// Scale and Angle are kept in thousandths; the published values are floats.
template <auto M>
PropValue GetMilli(const TOxaElement& e) {
  // The stored thousandths become a float, e.g. scale_milli 1500 reads as 1.5.
  return PropValue::Float(static_cast<const I&>(e).*M / 1000.0L);
}
template <auto M>
void SetMilli(TOxaElement& e, const PropValue& v) {
  // The float is rounded half to even onto whole thousandths, e.g. Scale 1.5 stores 1500 and Angle
  // 90 stores 90000.
  static_cast<I&>(e).*M = static_cast<std::int32_t>(RoundHalfEven(v.f * 1000.0L));
}

PropValue GetImImage(const TOxaElement& e) {
  return PropValue::Str(static_cast<const I&>(e).ImImage());
}
void SetImImage(TOxaElement& e, const PropValue& v) {
  static_cast<I&>(e).SetImImage(v.s);
}

// Centre of one axis from the anchored position.
double AnchoredCentre(double pos, int anchor, double size) {
  // For a left anchor pos is the left edge: pos 100 and width 40 give centre 120; for a right
  // anchor the same numbers give 80; a centre anchor is already the centre.
  if (anchor == phLeft) return pos + size / 2;
  if (anchor == phRight) return pos - size / 2;
  return pos;
}

// Drawing origin of the children: the image's top-left corner.
double ChildOrigin(double offset, int anchor, double size) {
  // With a centre anchor, offset 50 and width 40 give 30; with a right anchor they give 10.
  if (anchor == phCenter) return offset - size / 2;
  if (anchor == phRight) return offset - size;
  return offset;
}
}  // namespace

namespace {
// Each entry pairs a property name and type with its default text and accessors; Scale and Angle
// go through the thousandths accessors so the element itself only holds integers.
const TOxaProp kImageProps[] = {
    OXA_BASE_PROPS,
    {"imImage", PropType::kString, "", GetImImage, SetImImage,
     "Picture file or archive record; the frame drawn is chosen by Anim."},
    OXA_ORD(I, hx_draw_fx, "hxDrawFx", kCardinal, "1284", props::kDrawFxMeaning),
    OXA_ORD(I, pos_hor, "PosHor", kPosHor, "0", props::kAnchorHorMeaning),
    OXA_ORD(I, pos_vert, "PosVert", kPosVert, "0", props::kAnchorVertMeaning),
    {"Scale", PropType::kExtended, "1", GetMilli<&I::scale_milli>, SetMilli<&I::scale_milli>,
     "Size factor (kept to thousandths)."},
    {"Angle", PropType::kExtended, "0", GetMilli<&I::angle_milli>, SetMilli<&I::angle_milli>,
     "Rotation in degrees (kept to thousandths)."},
    OXA_RGB(I, colour, "hxColor", "0xFFFFFF", props::kColourMeaning),
    OXA_ALPHA(I, colour, "hxTrans", "255", props::kAlphaMeaning),
    OXA_BOOL_PROP(moused_not_vis, "MousedNotVis", "false", props::kMousedNotVisMeaning),
    OXA_POINTER_HOOKS,
    OXA_BOOL_PROP(moused_vis, "MousedVis", "true", props::kMousedVisMeaning),
    OXA_ORD(I, anim, "Anim", kInteger, "0", "Frame of the picture that is drawn."),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false", props::kNoMsOxaDBMeaning),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_FLOAT(I, scale_x, "ScaleX", kExtended, "1", "Extra horizontal factor on top of Scale."),
    OXA_FLOAT(I, scale_y, "ScaleY", kExtended, "1", "Extra vertical factor on top of Scale."),
    OXA_ORD(I, interpol, "Interpol", kBoolean, "true",
            "In a key-frame animation: move along a spline through the keys."),
    OXA_ORD(I, interpol_sc, "InterpolSc", kBoolean, "true",
            "In a key-frame animation: scale along a spline through the keys."),
    OXA_BOOL_PROP(ms_keep, "MsKeep", "false", props::kMsKeepMeaning),
    OXA_TAG_PROP,
    OXA_STR(I, text_id, "TextId", "Stored and saved; the image does not use it."),
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
};
}  // namespace

TOxaImage::TOxaImage(TOxaElement* parent) : TOxaElement(parent) {}
const TOxaClass& TOxaImage::Class() const {
  return ClassOf(ClassId::kImage);
}
PropTable ImageProps() {
  return kImageProps;
}

void TOxaImage::SetImImage(const std::string& name) {
  im_image = name;
  // im_image is kept even when a picture record exists, so the name survives with or without a
  // manager.
  ImageManager* images = SceneImages(*this);
  if (images == nullptr) return;  // tools reading a game file only keep the name
  // An empty name is no picture; it must not make a nameless record that
  // would be looked up as the game folder itself.
  picture = name.empty() ? nullptr : images->RequestImage(name, false);
}

std::string TOxaImage::ImImage() const {
  // A resolved picture's own name wins over the name as it was written.
  return picture != nullptr ? picture->Name : im_image;
}

int TOxaImage::FrameWidth() const {
  ImageManager* images = SceneImages(*this);
  return images ? images->FrameWidth(picture) : 0;
}
int TOxaImage::FrameHeight() const {
  ImageManager* images = SceneImages(*this);
  return images ? images->FrameHeight(picture) : 0;
}
bool TOxaImage::HasLoadedPicture() const {
  // A picture with loaded data and an image manager are both needed; otherwise sizes are 0 and the
  // image neither draws nor takes hits.
  return HasPicture(picture) && SceneImages(*this) != nullptr;
}

double TOxaImage::DrawnWidth() const {
  // Scale 1.5 with a frame 40 wide and ScaleX 2 gives 120.
  return scale_milli / 1000.0 * FrameWidth() * static_cast<double>(scale_x);
}
double TOxaImage::DrawnHeight() const {
  return scale_milli / 1000.0 * FrameHeight() * static_cast<double>(scale_y);
}

int TOxaImage::GetSizeX() const {
  // The drawn width is rounded half to even, so 60.5 becomes 60.
  return HasLoadedPicture() ? static_cast<int>(RoundHalfEven(DrawnWidth())) : 0;
}
int TOxaImage::GetSizeY() const {
  return HasLoadedPicture() ? static_cast<int>(RoundHalfEven(DrawnHeight())) : 0;
}

void TOxaImage::LoadPictureNow() {
  ImageManager* images = SceneImages(*this);
  if (images == nullptr) return;
  // Immediate loading is turned on only for this call and the previous mode restored, so other
  // requests keep the manager's mode; SetImImage asks again for the same name.
  const bool was_immediate = images->ImmediateLoading();
  images->SetImmediateLoading(true);
  SetImImage(ImImage());
  images->SetImmediateLoading(was_immediate);
}

void TOxaImage::Render(int layer, Argb colour, double ox, double oy) {
  if (!resources_loaded) LoadResources();
  // A picture that was only registered is loaded on its first draw; one whose load failed is not
  // asked for again.
  if (picture != nullptr && !HasPicture(picture) && !picture->Failed) LoadPictureNow();
  if (HasLoadedPicture()) {
    const double w = DrawnWidth(), h = DrawnHeight();
    const double cx = AnchoredCentre(ox + rx, pos_hor, w);
    const double cy = AnchoredCentre(oy + ry, pos_vert, h);
    // The placement is worked out on every layer pass so that children are offset the same on each
    // layer; only the image's own layer draws the picture.
    if (layer == order) Draw(cx, cy, w, h);
    // Without a loaded picture the origin is not moved, so the children are drawn from the
    // parent's origin.
    ox = ChildOrigin(ox, pos_hor, w);
    oy = ChildOrigin(oy, pos_vert, h);
  }
  TOxaElement::Render(layer, colour, ox, oy);
}

void TOxaImage::Draw(double cx, double cy, double w, double h) {
  Canvas* canvas = SceneCanvas(*this);
  if (canvas == nullptr) return;
  // Antialiasing is on unless the picture sits unscaled, at a right angle and on whole pixels.
  canvas->SetAntialias(ImageNeedsFiltering(scale_milli, angle_milli, cx, cy, scale_x, scale_y));
  ImagePlacement place;
  place.cx = cx;
  place.cy = cy;
  place.w = w;
  place.h = h;
  place.scale = scale_milli / 1000.0;
  place.scale_x = static_cast<double>(scale_x);
  place.scale_y = static_cast<double>(scale_y);
  place.angle_degrees = angle_milli / 1000.0;
  place.frame_w = FrameWidth();
  place.frame_h = FrameHeight();
  const std::optional<ImageQuad> quad = PlaceImageQuad(place);
  // Nothing is drawn when the cuts leave no part of the frame or the size is zero.
  if (!quad) return;
  const Argb colours[4] = {colour, colour, colour, colour};
  // Anim picks the frame, and all four corners carry the same tint.
  canvas->DrawQuad(picture->Picture, quad->corners, colours, anim, quad->source, hx_draw_fx);
}

bool TOxaImage::PixelHit(int x, int y, int margin, std::uint8_t threshold) const {
  Canvas* canvas = SceneCanvas(*this);
  if (canvas == nullptr || !HasLoadedPicture()) return false;
  HitGeometry g;
  g.x = X();
  g.y = Y();
  g.pos_hor = pos_hor;
  g.pos_vert = pos_vert;
  g.scale = scale_milli / 1000.0;
  g.angle_degrees = angle_milli / 1000.0;
  g.frame_w = FrameWidth();
  g.frame_h = FrameHeight();
  const std::optional<FramePixel> pixel = HitFramePixel(g, x, y, margin);
  if (!pixel) return false;
  // Frame 0 is sampled whatever Anim is, and only the alpha in the top byte decides a hit.
  const Argb argb = canvas->TexturePixel(picture->Picture, 0, pixel->x, pixel->y);
  return (argb >> 24) > threshold;
}

TOxaElement* TOxaImage::HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) {
  // Children stand relative to the top-left corner.
  int cx = x, cy = y;
  if (HasLoadedPicture()) {
    const int w = GetSizeX(), h = GetSizeY();
    // The point is moved by how far the anchor lies from the top-left corner, e.g. 20 for a
    // centred image 40 wide; integer division makes 41 give 20 as well.
    if (pos_hor == phCenter) cx += w / 2;
    if (pos_hor == phRight) cx += w;
    if (pos_vert == pvCenter) cy += h / 2;
    if (pos_vert == pvBottom) cy += h;
  }
  // Children are tested first, so a child under the point takes the hit over the image.
  if (TOxaElement* hit = TOxaElement::HitTest(layer, cx, cy, margin, threshold)) return hit;
  // The image itself only takes a hit on its own layer, when the mouse gate passes and it has a
  // picture record.
  if (layer != order || !PassesMouseGate(*this) || picture == nullptr) return nullptr;
  // The unshifted point is used here because the pixel test applies the anchor itself.
  return PixelHit(x, y, margin, threshold) ? this : nullptr;
}

}  // namespace oxa
