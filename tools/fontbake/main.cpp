// fontbake: renders a TrueType font into a font record (kind 3) file.
//   fontbake FONT.ttf PIXELS OUT.font [--first N] [--last N]
//            [--spacing N] [--codepage latin1|cp1251]
// Glyphs are white with coverage as alpha (pixel format 10), so the text
// colours of the player tint them. Pack the .font file with asdbtool; the
// record is named after the file without ".font".
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "code_page.h"
#include "media/archive_writer.h"
#include "media/font_record.h"
#include "media/image_stream.h"
#include "tool_help.h"

namespace {

// pixels starts at 0, which fails validation, so PIXELS must always be given. The rest default to
// bytes 32..255 in latin1 with no extra spacing.
struct Options {
  std::string font_path;
  int pixels = 0;
  std::string out_path;
  int first = 32;
  int last = 255;
  int spacing = 0;
  std::string code_page = "latin1";
};

constexpr const char* kUsage =
    "usage: fontbake FONT.ttf PIXELS OUT.font [--first N] [--last N] [--spacing N]\n"
    "                [--codepage latin1|cp1251]\n";

int Usage() {
  return oxa::tools::UsageError(kUsage);
}

// FONT, PIXELS and OUT come first, and the remaining arguments are read as key/value pairs. An
// unknown key fails, and a key with no value is caught by the odd-count check after the loop. atoi
// turns text that is not a number into 0, so a bad PIXELS fails the range check.
bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc < 4) return false;
  o.font_path = argv[1];
  o.pixels = std::atoi(argv[2]);
  o.out_path = argv[3];
  for (int i = 4; i + 1 < argc; i += 2) {
    std::string key = argv[i], value = argv[i + 1];
    if (key == "--first")
      o.first = std::atoi(value.c_str());
    else if (key == "--last")
      o.last = std::atoi(value.c_str());
    else if (key == "--spacing")
      o.spacing = std::atoi(value.c_str());
    else if (key == "--codepage")
      o.code_page = value;
    else
      return false;
  }
  if ((argc - 4) % 2 != 0) return false;
  return o.pixels > 0 && o.pixels <= 512 && o.first >= 0 && o.first <= o.last && o.last <= 255 &&
         fontbake::KnownCodePage(o.code_page);
}

// Holds one GlyphSize and one equal-sized pattern for each byte from first to last, in order, so
// entry 0 belongs to byte first.
struct Baked {
  std::vector<oxa::GlyphSize> glyphs;
  std::vector<oxa::Bitmap> patterns;
  int pattern_width = 0;
  int pattern_height = 0;
};

// Copies the rendered coverage into a pattern at (left, top), clipped.
void Blit(const FT_Bitmap& coverage, int left, int top, oxa::Bitmap& pattern) {
  for (unsigned row = 0; row < coverage.rows; ++row) {
    for (unsigned col = 0; col < coverage.width; ++col) {
      int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
      if (x < 0 || y < 0 || x >= pattern.width || y >= pattern.height) continue;
      // Coverage rows are pitch bytes apart, which can differ from width.
      oxa::Argb alpha = coverage.buffer[row * coverage.pitch + col];
      pattern.At(x, y) = (alpha << 24) | 0x00FFFFFFu;
    }
  }
}

bool Bake(FT_Face face, const Options& o, Baked& out) {
  // Metrics are 26.6 fixed point: adding 63 and shifting by 6 rounds the ascender up, so 1000
  // (15.625 px) gives 16. Shifting the negative descender floors it, so -250 gives a depth of 4.
  int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
  out.pattern_height = std::max(1, ascender + descender);
  // Every cell is as wide as the widest advance, so all patterns share one size.
  out.pattern_width = std::max(1, static_cast<int>((face->size->metrics.max_advance + 63) >> 6));
  for (int c = o.first; c <= o.last; ++c) {
    oxa::Bitmap pattern;
    pattern.width = out.pattern_width;
    pattern.height = out.pattern_height;
    // Cells start as white with zero alpha, so untouched pixels stay invisible.
    pattern.pixels.assign(static_cast<size_t>(pattern.width) * pattern.height, 0x00FFFFFFu);
    // A byte the font cannot draw keeps width 0 and a blank pattern.
    oxa::GlyphSize size{0, out.pattern_height};
    std::uint32_t code = fontbake::ToUnicode(o.code_page, static_cast<std::uint8_t>(c));
    // Code 0 means the byte has no character in the code page, so no lookup is made.
    FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
      FT_GlyphSlot slot = face->glyph;
      // The advance is rounded to the nearest pixel (+32 >> 6) and capped at the cell width.
      size.width = std::min(out.pattern_width, static_cast<int>((slot->advance.x + 32) >> 6));
      // ascender - bitmap_top puts the baseline at row `ascender` in every pattern.
      Blit(slot->bitmap, slot->bitmap_left, ascender - slot->bitmap_top, pattern);
    }
    out.glyphs.push_back(size);
    out.patterns.push_back(std::move(pattern));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (auto status = oxa::tools::HelpOrVersion(argc, argv, "fontbake", kUsage)) return *status;
  Options o;
  if (!ParseOptions(argc, argv, o)) return Usage();
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) return 1;
  if (FT_New_Face(library, o.font_path.c_str(), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.pixels)) != 0) {
    std::fprintf(stderr, "fontbake: cannot load %s at %d pixels\n", o.font_path.c_str(), o.pixels);
    FT_Done_FreeType(library);
    return 1;
  }
  Baked baked;
  Bake(face, o, baked);
  // The face and library can be freed here because the glyphs have already been copied into baked.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  auto stream = oxa::EncodeImageStream(baked.patterns, baked.pattern_width, baked.pattern_height,
                                       oxa::kPixelFormatA8, 512);
  auto record =
      oxa::BuildFontRecord(static_cast<std::uint8_t>(o.first), o.spacing, baked.glyphs, stream);
  if (!oxa::WriteFileBytes(o.out_path, record)) {
    std::fprintf(stderr, "fontbake: cannot write %s\n", o.out_path.c_str());
    return 1;
  }
  std::printf("%zu glyphs, pattern %dx%d, %zu bytes\n", baked.glyphs.size(), baked.pattern_width,
              baked.pattern_height, record.size());
  return 0;
}
