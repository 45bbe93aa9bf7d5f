// Picture files and folders made by the tests themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/author_notes.h"
#include "platform/canvas.h"

namespace oxa::testing {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }  // ends in '/'
  std::string Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  std::string WriteText(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

// Author's notes written to a temporary file, read back by Said().
class CapturedNotes {
 public:
  CapturedNotes();
  ~CapturedNotes();
  CapturedNotes(const CapturedNotes&) = delete;
  CapturedNotes& operator=(const CapturedNotes&) = delete;
  AuthorNotes& Notes() { return notes_; }
  // Everything written so far.
  std::string Said() const;

 private:
  std::FILE* file_;
  AuthorNotes notes_;
};

// Width x height picture whose pixel (x, y) has a colour unique to it.
Bitmap PatternBitmap(int width, int height, bool with_alpha);

// BMP of 1, 4 or 8 bits (pixels given as palette indices; the palette maps
// index i to grey i) or 24/32 bits (from the bitmap).
std::vector<std::uint8_t> MakeIndexedBmp(int width, int height, int bits,
                                         const std::vector<std::uint8_t>& indices, bool top_down);
std::vector<std::uint8_t> MakeBmp(const Bitmap& bitmap, int bits, bool top_down);
// TGA type 2 or 10 of 24/32 bits, stored as `descriptor` says.
std::vector<std::uint8_t> MakeTga(const Bitmap& bitmap, int type, int bits,
                                  std::uint8_t descriptor);
// PNG of colour type 4 (grey + alpha: grey from blue, alpha from alpha) or 2.
std::vector<std::uint8_t> MakePng(const Bitmap& bitmap, int colour_type);
std::vector<std::uint8_t> MakeJpeg(const Bitmap& bitmap, int quality);

}  // namespace oxa::testing
