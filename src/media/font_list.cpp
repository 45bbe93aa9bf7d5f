/*
 * Draws text from fonts whose glyphs are cells of one pattern sheet kept in the resource archive.
 * FontList reads each font-kind record in packed form, checks only its header and glyph table, and
 * installs a Font that keeps the stored bytes. On first draw, EnsurePicture unpacks the sheet and
 * uploads it to the canvas. PlaceGlyphs turns text into one quad per glyph layer; TextOut draws
 * those quads and GlyphBounds measures them. RemoveAll releases images and parks Font objects in
 * retired_, where Install takes one back for a font of the same name.
 */
#include "media/font_list.h"

#include <algorithm>
#include <utility>

#include "media/archive.h"
#include "media/frame_layout.h"
#include "media/text_codes.h"
#include "platform/author_notes.h"
#include "platform/game_path.h"

namespace oxa {
namespace {

// A character outside the font advances the pen 0.3 of a pattern width, times scale.
constexpr float kMissingAdvance = 0.3f;  // x pattern width, for characters outside the font
constexpr Argb kShadowAlpha = 128u << 24;
constexpr Argb kEmbossDark = 204u << 24;  // black, alpha 204

}  // namespace

// Testing c >= first_ first keeps c - first_ from going negative. Example: first_ 32 with 96
// glyphs covers codes 32 to 127.
bool Font::InRange(std::uint8_t c) const {
  return c >= first_ && static_cast<std::size_t>(c - first_) < glyphs_.size();
}

// Glyph width plus spacing, times scale: width 7, spacing 1, scale 2 give 16.
float Font::Advance(std::uint8_t c) const {
  if (!InRange(c)) return kMissingAdvance * pattern_width_ * scale;
  return static_cast<float>(glyphs_[c - first_].width + spacing_) * scale;
}

// Every quad covers a whole pattern cell. The top colour goes on the upper corners and the bottom
// colour on the lower ones, so a glyph shades vertically.
void Font::DrawGlyph(const GlyphQuad& quad, DrawFx fx) const {
  const float w = pattern_width_ * scale;
  const float h = pattern_height_ * scale;
  const float x = quad.x, y = quad.y;
  const PointF corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  const Argb colours[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
  RectF source{0, 0, static_cast<float>(pattern_width_), static_cast<float>(pattern_height_)};
  canvas_->DrawQuad(image_, corners, colours, quad.pattern, source, fx);
}

// Characters outside the font draw nothing but still move the pen. The shadow is emitted first, so
// it lies beneath the glyph, 2 scaled pixels right and down, in shadow_colour at alpha 128. Emboss
// draws the coloured copy 1 unscaled pixel up-left, then a dark copy at the pen.
void Font::PlaceGlyphs(const std::string& text, float x, float y, Argb top, Argb bottom,
                       const std::function<void(const GlyphQuad&)>& quad) const {
  float pen = x;
  WalkText(text, top, bottom, [&](std::uint8_t c) {
    if (InRange(c)) {
      const int pattern = c - first_;
      if (style & kStyleShadow) {
        const Argb shadow = (shadow_colour & 0x00FFFFFFu) | kShadowAlpha;
        quad({pattern, pen + 2 * scale, y + 2 * scale, shadow, shadow});
      }
      if (style & kStyleEmboss) {
        quad({pattern, pen - 1, y - 1, top, bottom});
        quad({pattern, pen, y, kEmbossDark, kEmbossDark});
      } else {
        quad({pattern, pen, y, top, bottom});
      }
    }
    pen += Advance(c);
  });
}

// The record is moved out and unpacked_size_ reset before parsing, so a failed parse, add or
// upload leaves record_ empty and later calls return false at once. A non-zero unpacked size marks
// bytes from LoadPackedFont; zero marks a whole record from LoadFont.
bool Font::EnsurePicture() const {
  if (image_ != kNoImage) return true;
  if (canvas_ == nullptr || record_.empty()) return false;
  // Decoded once: a record that fails here is not tried again.
  std::vector<std::uint8_t> record = std::move(record_);
  record_.clear();
  FontRecord parsed;
  const std::uint32_t unpacked_size = std::exchange(unpacked_size_, 0);
  const LoadResult read = unpacked_size != 0
                              ? ParsePackedFontRecord(record, unpacked_size, parsed)
                              : ParseFontRecord(record, parsed);
  if (!read) {
    // Only the glyph table was checked when the font opened: the author
    // learns of a damaged picture here, when the text stays blank.
    if (notes_ != nullptr) notes_->Refused("font", name_, read.Why());
    return false;
  }
  const PatternSheet& sheet = parsed.sheet;
  const ImageId image = canvas_->AddImage(name_);
  if (image == kNoImage) return false;
  if (!canvas_->LoadImage(image, sheet.bitmap, sheet.pattern_width, sheet.pattern_height,
                          TextureSideFor(sheet.pattern_width),
                          TextureSideFor(sheet.pattern_height))) {
    canvas_->RemoveImage(image);
    return false;
  }
  image_ = image;
  return true;
}

void Font::TextOut(const std::string& text, float x, float y, Argb top, Argb bottom,
                   DrawFx fx) const {
  // Text is dropped silently when the font is unloaded or its picture cannot be built.
  if (!loaded_ || !EnsurePicture()) return;
  PlaceGlyphs(text, x, y, top, bottom, [&](const GlyphQuad& quad) { DrawGlyph(quad, fx); });
}

// Uses the same placement as TextOut, shadow and emboss offsets included; colours are zero because
// only positions count. Text with no in-range character gives an empty rectangle.
RectF Font::GlyphBounds(const std::string& text, float x, float y) const {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  const float w = pattern_width_ * scale, h = pattern_height_ * scale;
  PlaceGlyphs(text, x, y, 0, 0, [&](const GlyphQuad& quad) {
    // A negative scale turns the quad over its top-left corner.
    const float x0 = std::min(quad.x, quad.x + w), x1 = std::max(quad.x, quad.x + w);
    const float y0 = std::min(quad.y, quad.y + h), y1 = std::max(quad.y, quad.y + h);
    left = any ? std::min(left, x0) : x0;
    top = any ? std::min(top, y0) : y0;
    right = any ? std::max(right, x1) : x1;
    bottom = any ? std::max(bottom, y1) : y1;
    any = true;
  });
  if (!any) return {};
  return {left, top, right - left, bottom - top};
}

// Sums advances, those of missing characters included; shadow and emboss offsets add nothing.
float Font::TextWidth(const std::string& text) const {
  float width = 0;
  Argb top = 0, bottom = 0;
  WalkText(text, top, bottom, [&](std::uint8_t c) { width += Advance(c); });
  return width;
}

// The tallest in-range glyph, scaled; zero when none is in range.
float Font::TextHeight(const std::string& text) const {
  float height = 0;
  Argb top = 0, bottom = 0;
  WalkText(text, top, bottom, [&](std::uint8_t c) {
    if (InRange(c)) height = std::max(height, glyphs_[c - first_].height * scale);
  });
  return height;
}

// Fonts are retired rather than destroyed, so a Font* from Find still points at a live, unloaded
// object while it sits in retired_.
void FontList::RemoveAll() {
  for (auto& font : fonts_) {
    if (canvas_ != nullptr && font->image_ != kNoImage) canvas_->RemoveImage(font->image_);
    font->image_ = kNoImage;
    font->record_.clear();
    font->unpacked_size_ = 0;
    font->loaded_ = false;
    font->glyphs_.clear();
    retired_.push_back(std::move(font));
  }
  fonts_.clear();
}

// The first retired font whose name matches ignoring case; otherwise a fresh one.
std::unique_ptr<Font> FontList::TakeRetired(const std::string& name) {
  for (auto it = retired_.begin(); it != retired_.end(); ++it) {
    if (EqualsIgnoreCase((*it)->name_, name)) {
      std::unique_ptr<Font> font = std::move(*it);
      retired_.erase(it);
      return font;
    }
  }
  return std::make_unique<Font>();
}

// Only the header is parsed now; the whole record waits for EnsurePicture, and the unpacked size
// of 0 marks it as already unpacked.
LoadResult FontList::LoadFont(const std::string& name, std::vector<std::uint8_t> record) {
  if (canvas_ == nullptr) return LoadResult::Refused("no canvas to draw it on");
  FontRecord parsed;
  if (LoadResult header = ParseFontHeader(record, parsed); !header) return header;
  Install(name, parsed, std::move(record), 0);
  return {};
}

LoadResult FontList::LoadPackedFont(const std::string& name, std::vector<std::uint8_t> packed,
                                    std::uint32_t unpacked_size) {
  if (canvas_ == nullptr) return LoadResult::Refused("no canvas to draw it on");
  FontRecord parsed;
  if (LoadResult header = ParsePackedFontHeader(packed, unpacked_size, parsed); !header) {
    return header;
  }
  Install(name, parsed, std::move(packed), unpacked_size);
  return {};
}

// Resets every piece of per-load state on a possibly reused object, clearing notes_ and the image,
// and counts up revision_.
void FontList::Install(const std::string& name, FontRecord& parsed,
                       std::vector<std::uint8_t> record, std::uint32_t unpacked_size) {
  std::unique_ptr<Font> font = TakeRetired(name);
  font->name_ = name;
  font->canvas_ = canvas_;
  font->loaded_ = true;
  font->record_ = std::move(record);
  font->unpacked_size_ = unpacked_size;
  font->notes_ = nullptr;
  font->image_ = kNoImage;
  font->first_ = parsed.first;
  font->spacing_ = parsed.spacing;
  font->glyphs_ = std::move(parsed.glyphs);
  font->pattern_width_ = parsed.sheet.pattern_width;
  font->pattern_height_ = parsed.sheet.pattern_height;
  ++font->revision_;
  fonts_.push_back(std::move(font));
}

// Fonts are kept packed, so each unpacks only when first drawn. fonts_.back() is the font Install
// has just appended, and it alone gets the notes pointer. Returns how many loaded; refusals go to
// notes when given.
int FontList::LoadFromArchive(TASDb& archive, AuthorNotes* notes) {
  int loaded = 0;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    if (archive.RecordKind(i) != kFontRecordKind) continue;
    std::string name = archive.RecordName(i);
    std::vector<std::uint8_t> packed;
    std::uint32_t unpacked_size = 0;
    LoadResult result = archive.ReadPackedRecord(name, packed, unpacked_size);
    if (result) result = LoadPackedFont(name, std::move(packed), unpacked_size);
    if (result) {
      fonts_.back()->notes_ = notes;
      ++loaded;
    } else if (notes) {
      notes->Refused("font", name, result.Why());
    }
  }
  return loaded;
}

// First loaded font whose name matches ignoring case, or null.
Font* FontList::Find(const std::string& name) const {
  for (const auto& font : fonts_) {
    if (EqualsIgnoreCase(font->name_, name)) return font.get();
  }
  return nullptr;
}

}  // namespace oxa
