/*
 * Implements a filled rectangle that can clip its children, and a grid list of images. TOxaShape
 * fills its area on its own layer and, with Crop set, limits both the canvas clip and child mouse
 * hits to that area. TOxaImList derives cell sizes in ComputeCells, which every grid setter calls
 * and which re-limits the scroll row. Hit tests map the pointer to an item, and Select runs the
 * out and in hooks when the selection changes. Process eases each item's zoom, and Render draws
 * the visible page with the selected item last.
 */
#include "scene/shape.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>

#include "scene/class_table.h"
#include "scene/image.h"
#include "scene/prop_helpers.h"
#include "scene/scene_access.h"

namespace oxa {

namespace {
using Sh = TOxaShape;
using L = TOxaImList;

// Per Process tick the selected item grows by 0.05 and the others shrink by 0.1. Going from 1.0 to
// a Scale of 1.5 takes ten ticks up and five back.
constexpr double kZoomGrow = 0.05;
constexpr double kZoomShrink = 0.1;

// Overlap of two rectangles; disjoint ones give zero width or height. Example: {0,0,10,10} and
// {5,5,10,10} give {5,5,5,5}.
RectI Intersect(RectI a, RectI b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int RoundToInt(double v) {
  return static_cast<int>(RoundHalfEven(v));
}

// Integer arithmetic of the grid is done in 64 bits and brought back into
// the 32-bit range, so that absurd sizes from a file cannot overflow.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// A whole decimal integer with an optional sign; false for anything else.
bool ParseDecimal(const std::string& text, std::int32_t& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars takes a leading '-' but not '+', so a '+' is skipped here and must be followed
  // by a digit; otherwise "+-5" would read as -5.
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first < '0' || *first > '9') return false;
  }
  auto [end, error] = std::from_chars(first, last, out);
  // The whole text must be consumed and fit in 32 bits: "12a" and "99999999999" both give false.
  return error == std::errc() && end == last;
}

// Adapts a TOxaImList setter to the property table's setter form, narrowing the value's integer to
// 32 bits, so table writes recompute the cells.
template <auto Setter>
void SetVia(TOxaElement& e, const PropValue& v) {
  (static_cast<L&>(e).*Setter)(static_cast<std::int32_t>(v.i));
}
PropValue GetScrollPos(const TOxaElement& e) {
  return PropValue::Int(static_cast<const L&>(e).ScrollPos());
}
// The cell size is computed; the game file still carries it.
void IgnoreWrite(TOxaElement&, const PropValue&) {}
}  // namespace

namespace {
const TOxaProp kShapeProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(Sh, hx_draw_fx, "hxDrawFx", kCardinal, "1284", props::kDrawFxMeaning),
    OXA_RGB(Sh, colour, "hxColor", "0xFFFFFF", "Fill colour, 0xRRGGBB."),
    OXA_ALPHA(Sh, colour, "hxTrans", "255", "Opacity of the fill, 0 to 255; 0 draws nothing."),
    OXA_BOOL_PROP(moused_not_vis, "MousedNotVis", "false", props::kMousedNotVisMeaning),
    OXA_POINTER_HOOKS,
    OXA_BOOL_PROP(moused_vis, "MousedVis", "true", props::kMousedVisMeaning),
    OXA_BOOL_PROP(no_ms_oxadb, "NoMsOxaDB", "false", props::kNoMsOxaDBMeaning),
    OXA_ORDER_PROP,
    OXA_RX_PROP,
    OXA_RY_PROP,
    OXA_SIZE_PROP(X, "100", "Width of the rectangle."),
    OXA_SIZE_PROP(Y, "100", "Height of the rectangle."),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_ORD(Sh, crop, "Crop", kBoolean, "false",
            "Children are clipped to the rectangle and hit only inside it."),
};
}  // namespace

namespace {
// Grid properties write through the setters, so loading any of them recomputes the cells.
// ScrollPos reads the first shown index, not scroll_row.
const TOxaProp kImListProps[] = {
    OXA_BASE_PROPS,
    {"RowCount", PropType::kInteger, "0", props::GetOrd<L, &L::row_count>, SetVia<&L::SetRowCount>,
     "Visible rows of the grid."},
    {"ColCount", PropType::kInteger, "0", props::GetOrd<L, &L::col_count>, SetVia<&L::SetColCount>,
     "Visible columns of the grid."},
    {"Space", PropType::kInteger, "0", props::GetOrd<L, &L::space>, SetVia<&L::SetSpace>,
     "Gap between cells in pixels."},
    {"ScrollPos", PropType::kInteger, "0", GetScrollPos, SetVia<&L::SetScrollPos>,
     "Index of the first entry shown."},
    OXA_SIZE_PROP(X, "0", "Width of the list's area."),
    OXA_SIZE_PROP(Y, "0", "Height of the list's area."),
    {"ElWidth", PropType::kInteger, "0", props::GetOrd<L, &L::el_width>, IgnoreWrite,
     "Cell width, computed; writes are ignored."},
    {"ElHeight", PropType::kInteger, "0", props::GetOrd<L, &L::el_height>, IgnoreWrite,
     "Cell height, computed; writes are ignored."},
    OXA_FLOAT(L, scale, "Scale", kReal, "0", "Zoom the entry under the mouse grows to."),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK(Update),
    OXA_HOOK(Process),
    OXA_ORDER_PROP,
    OXA_HOOK(VarRS),
    OXA_TAG_PROP,
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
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
  return ClassOf(ClassId::kShape);
}
const TOxaClass& TOxaImList::Class() const {
  return ClassOf(ClassId::kImList);
}

PropTable ShapeProps() {
  return kShapeProps;
}
PropTable ImListProps() {
  return kImListProps;
}

// ---------------------------------------------------------------- TOxaShape

bool TOxaShape::Contains(int x, int y) const {
  // Edges are inclusive and the sums are 64-bit: a 100-wide shape at X 0 accepts x from 0 to 100.
  const std::int64_t left = X(), top = Y();
  return x >= left && x <= left + size_x && y >= top && y <= top + size_y;
}

TOxaElement* TOxaShape::HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) {
  if (!PassesMouseGate(*this)) return nullptr;
  // Children are tried first. A child hit outside a cropping shape yields null rather than falling
  // back to the shape.
  if (TOxaElement* hit = TOxaElement::HitTest(layer, x, y, margin, threshold)) {
    // A cropping shape hides its children's parts outside it from the mouse too.
    return (!crop || Contains(x, y)) ? hit : nullptr;
  }
  return (layer == order && Contains(x, y)) ? this : nullptr;
}

void TOxaShape::Render(int layer, Argb colour_in, double ox, double oy) {
  Canvas* canvas = SceneCanvas(*this);
  const int left = RoundToInt(ox + rx);
  const int top = RoundToInt(oy + ry);
  RectI saved{};
  // The clip uses rounded edges rather than a rounded size, so adjacent shapes meet without gaps;
  // intersecting with the saved clip means nested crops only narrow it.
  const bool clipping = crop && canvas != nullptr;
  if (clipping) {
    saved = canvas->ClipRect();
    const int right = RoundToInt(ox + rx + size_x);
    const int bottom = RoundToInt(oy + ry + size_y);
    canvas->SetClipRect(Intersect(saved, {left, top, right - left, bottom - top}));
  }
  // The fill happens only on the shape's own layer, but children render on every layer inside the
  // clip, which is restored afterwards.
  if (layer == order && canvas) canvas->FillRect(left, top, size_x, size_y, colour, hx_draw_fx);
  TOxaElement::Render(layer, colour_in, ox, oy);
  if (clipping) canvas->SetClipRect(saved);
}

// ---------------------------------------------------------------- TOxaImList

void TOxaImList::ComputeCells() {
  // Zeroed first so that zero rows or columns leave empty cells, which Render skips.
  el_width = 0;
  el_height = 0;
  if (col_count == 0 || row_count == 0) return;
  // Example: width 100, 3 columns and space 5 give (100 - 10) / 3 = 30. Spacing wider than the
  // area is clamped to 0.
  const std::int64_t w = (std::int64_t{size_x} - (std::int64_t{col_count} - 1) * space) / col_count;
  const std::int64_t h = (std::int64_t{size_y} - (std::int64_t{row_count} - 1) * space) / row_count;
  el_width = Clamp32(std::max<std::int64_t>(0, w));
  el_height = Clamp32(std::max<std::int64_t>(0, h));
  SetScrollPos(ScrollPos());
}

void TOxaImList::SetRowCount(std::int32_t v) {
  row_count = v;
  ComputeCells();
}
void TOxaImList::SetColCount(std::int32_t v) {
  col_count = v;
  ComputeCells();
}
void TOxaImList::SetSpace(std::int32_t v) {
  space = v;
  ComputeCells();
}
void TOxaImList::SetSizeX(int v) {
  size_x = v;
  ComputeCells();
}
void TOxaImList::SetSizeY(int v) {
  size_y = v;
  ComputeCells();
}

std::int32_t TOxaImList::ScrollPos() const {
  // Example: scroll_row 2 with 3 columns gives index 6.
  return Clamp32(std::int64_t{scroll_row} * col_count);
}

void TOxaImList::SetScrollPos(std::int32_t index) {
  if (col_count == 0) {
    scroll_row = 0;
    return;
  }
  const std::int64_t n = static_cast<std::int64_t>(items_.size());
  // Rows needed for all items, rounding up: 10 items in 3 columns need 4 rows.
  const std::int64_t rows = n / col_count + (n % col_count > 0 ? 1 : 0);
  std::int64_t row = std::int64_t{index} / col_count;
  // Example: index 9 gives row 3, but with 2 visible rows it becomes 4 - 2 = 2, showing items 6 to
  // 9. If every item fits on one page, the row goes negative and is clamped to 0.
  if (rows - row < row_count) row = rows - row_count;
  scroll_row = Clamp32(std::max<std::int64_t>(0, row));
}

void TOxaImList::AddItem(TOxaImage* image) {
  items_.push_back({image, 1.0});
  SetScrollPos(static_cast<std::int32_t>(items_.size() - 1));
}

bool TOxaImList::RemoveItem(const TOxaImage* image) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [image](const Item& item) { return item.image == image; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

bool TOxaImList::RemoveItemById(const std::string& id) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [&id](const Item& item) { return item.image->id == id; });
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

TOxaImage* TOxaImList::Selected() const {
  return ValidIndex(selected_) ? items_[selected_].image : nullptr;
}

std::string TOxaImList::ElementsText() const {
  std::string out;
  // Example: items with keys 4 and 7 give "4;7;".
  for (const Item& item : items_) out += std::to_string(item.image->key) + ";";
  return out;
}

void TOxaImList::SetElementsText(const std::string& value) {
  // Empty parts, non-numbers, unknown keys and non-image elements are skipped silently. Each
  // AddItem also scrolls, so the last item ends up in view.
  items_.clear();
  size_t start = 0;
  // The <= bound also visits the part after the last ';', so "4;7" yields both keys; a trailing
  // ';' yields one empty part.
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    std::string part = value.substr(start, end - start);
    const size_t first = part.find_first_not_of(" \t");
    const size_t last = part.find_last_not_of(" \t");
    part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
    std::int32_t key = 0;
    if (!part.empty() && ParseDecimal(part, key) && Root() != nullptr) {
      TOxaElement* found = Root()->FindByKey(key);
      if (found != nullptr && found->Is(ClassId::kImage)) {
        AddItem(static_cast<TOxaImage*>(found));
      }
    }
    start = end + 1;
  }
}

void TOxaImList::Select(int index) {
  // Hooks fire only on a change. MouseOut runs while the old item is still selected and MouseIn
  // once the new one is; each is skipped for index -1.
  if (index == selected_) return;
  MouseOut();
  selected_ = index;
  MouseIn();
}

// Margin and threshold are unused, and the area is half-open. Every test on the list's layer calls
// Select, so a miss deselects the item and runs the out hook.
TOxaElement* TOxaImList::HitTest(int layer, int x, int y, int, std::uint8_t) {
  if (layer != order) return nullptr;
  int index = -1;
  TOxaElement* result = nullptr;
  const std::int64_t left = X(), top = Y();
  if (x >= left && x < left + size_x && y >= top && y < top + size_y) {
    result = this;
    // The pitch includes the spacing, so a gap belongs to the cell before it: with cells 30 wide
    // and space 5, an offset of 33 is column 0.
    const std::int64_t cell_w = std::int64_t{el_width} + space;
    const std::int64_t cell_h = std::int64_t{el_height} + space;
    // Without a positive cell pitch no cell can be under the pointer.
    if (cell_w > 0 && cell_h > 0) {
      const std::int64_t col = (x - left) / cell_w;
      const std::int64_t row = (y - top) / cell_h;
      const std::int64_t i = col + ScrollPos() + row * col_count;
      if (i >= 0 && i < static_cast<std::int64_t>(items_.size())) index = static_cast<int>(i);
    }
  }
  Select(index);
  return result;
}

void TOxaImList::MouseIn() {
  if (selected_ != -1) RunHook(Hook::kMouseIn, "ms_In");
}
void TOxaImList::MouseOut() {
  if (selected_ != -1) RunHook(Hook::kMouseOut, "ms_Out");
}
void TOxaImList::MouseDown() {
  // The image's own MouseDown runs before the list's hook; with nothing selected, neither runs.
  TOxaImage* image = Selected();
  if (image == nullptr) return;
  image->MouseDown();
  RunHook(Hook::kMouseDown, "ms_Down");
}

void TOxaImList::Process() {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    double& zoom = items_[i].zoom;
    // Growth comes in whole steps while the zoom is below Scale, so it can overshoot: heading for
    // 1.12 it stops at 1.15. With Scale 0 it never grows.
    if (i == selected_) {
      if (zoom < scale) zoom += kZoomGrow;
    } else if (zoom > 1) {
      zoom -= kZoomShrink;
      if (zoom < 1) zoom = 1.0;
    }
  }
}

void TOxaImList::LoadResources() {
  // Each item's image is loaded along with the list's own resources; nothing is done once
  // resources_loaded is set.
  if (resources_loaded) return;
  TOxaElement::LoadResources();
  for (const Item& item : items_) item.image->LoadResources();
}

void TOxaImList::ReloadResources() {
  TOxaElement::ReloadResources();
  for (const Item& item : items_) item.image->ReloadResources();
}

void TOxaImList::DrawItem(int index, int row, int col, double ox, double oy) {
  const Item& item = items_[index];
  TOxaImage& image = *item.image;
  Canvas* canvas = SceneCanvas(*this);
  if (canvas == nullptr || !image.HasLoadedPicture()) return;
  const int fw = image.FrameWidth(), fh = image.FrameHeight();
  if (fw <= 0 || fh <= 0) return;
  // Fits the frame into the cell, keeping its aspect. A 60x60 frame in a 30x20 cell first gets
  // 0.5, which is 30 tall, so 20 / 60 is used instead.
  double fit = static_cast<double>(el_width) / fw;
  if (el_height < fh * fit) fit = static_cast<double>(el_height) / fh;
  // Centre of the page cell at (row, col), measured from the list's position plus the render
  // offset.
  const double cx = ox + rx + col * (std::int64_t{el_width} + space) + el_width / 2.0;
  const double cy = oy + ry + row * (std::int64_t{el_height} + space) + el_height / 2.0;
  const double angle = image.angle_milli / 1000.0 * std::numbers::pi / 180.0;
  canvas->SetAntialias(true);
  canvas->DrawRotated(image.picture->Picture, static_cast<float>(cx), static_cast<float>(cy),
                      static_cast<float>(angle), static_cast<float>(fit * item.zoom), image.anim,
                      image.colour, image.hx_draw_fx);
}

void TOxaImList::Render(int, Argb, double ox, double oy) {
  // Resources load lazily on the first draw. No item is drawn while either cell size is 0.
  if (!resources_loaded) LoadResources();
  if (el_width == 0 || el_height == 0) return;
  const std::int64_t n = static_cast<std::int64_t>(items_.size());
  // The item under the mouse is drawn last, over its neighbours.
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < row_count; ++r) {
      // Later rows only hold later items: stop once a row starts past the end.
      if ((std::int64_t{r} + scroll_row) * col_count >= n) break;
      for (int c = 0; c < col_count; ++c) {
        const std::int64_t e = c + (std::int64_t{r} + scroll_row) * col_count;
        if (e >= n) break;
        if (e < 0) continue;
        const bool is_selected = e == selected_;
        // Pass 0 draws the unselected items; pass 1 draws only the selected one.
        if (is_selected == (pass == 1)) DrawItem(static_cast<int>(e), r, c, ox, oy);
      }
    }
  }
}

}  // namespace oxa
