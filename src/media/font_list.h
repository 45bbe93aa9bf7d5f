// Bitmap fonts from the resource archive, drawn glyph by glyph through the
// canvas with a vertical two-colour gradient.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/font_record.h"
#include "platform/canvas.h"

namespace oxa {

class AuthorNotes;
class TASDb;

class Font {
 public:
  static constexpr int kStyleShadow = 4;
  static constexpr int kStyleEmboss = 8;

  const std::string& Name() const { return name_; }
  // Loaded from the archive (its picture is made on the first draw).
  bool Loaded() const { return loaded_; }

  // Multiplies glyph size and advance.
  float scale = 1.0f;
  Argb shadow_colour = 0xFF000000u;
  int style = 0;  // kStyleShadow and/or kStyleEmboss

  // Draws the text with its top-left at (x, y); colour codes in the text
  // change the colours and are not drawn.
  void TextOut(const std::string& text, float x, float y, Argb top, Argb bottom, DrawFx fx) const;
  // The smallest rectangle holding every glyph quad TextOut would draw for
  // the text at (x, y), shadows and emboss included; w = 0 when none.
  RectF GlyphBounds(const std::string& text, float x, float y) const;
  // Changes whenever the font is loaded again (its pictures are new).
  unsigned Revision() const { return revision_; }
  float TextWidth(const std::string& text) const;
  float TextHeight(const std::string& text) const;

 private:
  friend class FontList;
  // One glyph quad of TextOut: pattern, top-left, gradient colours.
  struct GlyphQuad {
    int pattern;
    float x, y;
    Argb top, bottom;
  };
  float Advance(std::uint8_t c) const;
  bool InRange(std::uint8_t c) const;
  // Every quad TextOut draws, in drawing order: the one place glyphs are placed.
  void PlaceGlyphs(const std::string& text, float x, float y, Argb top, Argb bottom,
                   const std::function<void(const GlyphQuad&)>& quad) const;
  void DrawGlyph(const GlyphQuad& quad, DrawFx fx) const;
  // Decodes the record's picture into the canvas the first time glyphs are
  // drawn; false when it cannot be made (the font then draws nothing, and a
  // damaged record is told to `notes_`).
  bool EnsurePicture() const;

  std::string name_;
  Canvas* canvas_ = nullptr;
  bool loaded_ = false;
  // The record, kept until its picture is made; then the picture's image.
  // While `unpacked_size_` is non-zero the record is still packed (zlib) as
  // the archive holds it: most fonts are never drawn in a session's first
  // frames, and unpacking their pictures was most of opening the archive.
  mutable std::vector<std::uint8_t> record_;
  mutable std::uint32_t unpacked_size_ = 0;
  mutable ImageId image_ = kNoImage;
  AuthorNotes* notes_ = nullptr;
  std::uint8_t first_ = 0;
  std::int32_t spacing_ = 0;
  std::vector<GlyphSize> glyphs_;
  int pattern_width_ = 0;
  int pattern_height_ = 0;
  unsigned revision_ = 0;
};

class FontList {
 public:
  explicit FontList(Canvas* canvas = nullptr) : canvas_(canvas) {}
  void SetCanvas(Canvas* canvas) { canvas_ = canvas; }

  // Fonts removed here stay valid objects (drawing nothing) and come back
  // to life when a font of the same name loads again, so elements holding
  // a Font* across a texture rebuild never dangle.
  void RemoveAll();
  // Every kind-3 record, named by its record name; answers how many loaded.
  // Records that are refused are told to `notes`, when given, with why; so
  // are the pictures of loaded fonts found damaged when first drawn.
  int LoadFromArchive(TASDb& archive, AuthorNotes* notes = nullptr);
  // One font from unpacked record bytes; refused when malformed. Only the
  // glyph table is read now: the picture is decoded on first use, so the
  // fonts a game never draws cost no textures.
  LoadResult LoadFont(const std::string& name, std::vector<std::uint8_t> record);
  // The same from the record's packed bytes: only the start of the record,
  // up to the picture's pixels, is unpacked now.
  LoadResult LoadPackedFont(const std::string& name, std::vector<std::uint8_t> packed,
                            std::uint32_t unpacked_size);
  // First font of that name ignoring case, or null.
  Font* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(fonts_.size()); }

 private:
  std::unique_ptr<Font> TakeRetired(const std::string& name);
  void Install(const std::string& name, FontRecord& parsed, std::vector<std::uint8_t> record,
               std::uint32_t unpacked_size);

  Canvas* canvas_ = nullptr;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::vector<std::unique_ptr<Font>> retired_;
};

}  // namespace oxa
