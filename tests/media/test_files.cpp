/*
 * Builds picture files and scratch folders for the media tests. BMP and TGA bytes are assembled by
 * hand with little-endian helpers and a shared BMP header writer, while PNG and JPEG go through
 * libpng and libjpeg writing into memory. Every encoder reads pixels from a Bitmap through At(x,
 * y) and returns the whole file as a byte vector. TempDir makes a uniquely named folder that Write
 * fills and the destructor deletes, and CapturedNotes routes author notes into a temporary file
 * that Said reads back.
 */
#include "test_files.h"

#include <png.h>
#include <unistd.h>

// clang-format off
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace oxa::testing {
namespace {

// Writes the low 16 bits of v, low byte first, as BMP and TGA store numbers; anything above bit 15
// is discarded by the casts.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Little-endian 32-bit value as two 16-bit halves, low half first: 0x12345678 becomes the bytes 78
// 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Writes the 14-byte file header and 40-byte info header of a BMP; the caller appends the palette
// and pixel rows. Pixel data starts after both headers and palette_entries four-byte palette
// slots, e.g. 14 + 40 + 256 x 4 = 1078 for an 8-bit file, and the file size field adds pixel_bytes
// to that offset.
std::vector<std::uint8_t> BmpHeaders(int width, int height, int bits, bool top_down,
                                     std::size_t palette_entries, std::size_t pixel_bytes) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  std::uint32_t offset = static_cast<std::uint32_t>(14 + 40 + palette_entries * 4);
  Put32(out, static_cast<std::uint32_t>(offset + pixel_bytes));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  // A negative height marks rows stored top row first; a positive one means bottom row first.
  Put32(out, static_cast<std::uint32_t>(top_down ? -height : height));
  // One colour plane, then bits per pixel, then compression 0 (uncompressed) and the size of the
  // pixel data.
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(pixel_bytes));
  Put32(out, 2835);
  Put32(out, 2835);
  // Palette colour count, 0 for the true-colour files MakeBmp writes.
  Put32(out, static_cast<std::uint32_t>(palette_entries));
  Put32(out, 0);
  return out;
}

// Bytes per BMP row, rounded up to a multiple of four: width 3 at 24 bits is 9 bytes padded to 12,
// and width 5 at 1 bit is one byte padded to 4.
std::size_t Stride(int width, int bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

}  // namespace

// file_ is declared before notes_, so the temporary file exists before AuthorNotes receives it;
// without a file there is nothing to capture, so the process aborts.
CapturedNotes::CapturedNotes() : file_(std::tmpfile()), notes_(false, file_) {
  if (file_ == nullptr) std::abort();
}

CapturedNotes::~CapturedNotes() { std::fclose(file_); }

// Flushes buffered notes so they reach the file, then rewinds and reads from the first byte to end
// of file.
std::string CapturedNotes::Said() const {
  std::fflush(file_);
  std::rewind(file_);
  std::string said;
  for (int c; (c = std::fgetc(file_)) != EOF;) said += static_cast<char>(c);
  return said;
}

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/oxa_media_test_XXXXXX";
  char* made = mkdtemp(pattern);
  // If mkdtemp fails the path falls back to /tmp; the destructor's prefix check then keeps /tmp
  // itself from being deleted.
  path_ = std::string(made ? made : "/tmp") + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // Only a path carrying the mkdtemp prefix is removed; the error_code overload keeps a failed
  // removal from throwing inside a destructor.
  if (path_.rfind("/tmp/oxa_media_test_", 0) == 0) std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative,
                           const std::vector<std::uint8_t>& bytes) const {
  std::string path = path_ + relative;
  // Creates any subfolders named in relative, so names like a/b/c.bmp can be written directly; the
  // full path is returned for handing to the code under test.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempDir::WriteText(const std::string& relative, const std::string& text) const {
  return Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Red is x, green is y and blue is x + y, each mod 256; alpha is 255 or (7x + 3y) mod 256. For
// example pixel (2, 1) with alpha is 0x11020103.
Bitmap PatternBitmap(int width, int height, bool with_alpha) {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Argb a = with_alpha ? static_cast<Argb>((x * 7 + y * 3) % 256) : 255;
      bitmap.pixels.push_back((a << 24) | (static_cast<Argb>(x % 256) << 16) |
                              (static_cast<Argb>(y % 256) << 8) | static_cast<Argb>((x + y) % 256));
    }
  }
  return bitmap;
}

// indices holds one palette index per pixel, row by row from the top, width per row. The palette
// maps entry i to i x 0x010101, a grey with equal blue, green and red bytes and a zero fourth
// byte.
std::vector<std::uint8_t> MakeIndexedBmp(int width, int height, int bits,
                                         const std::vector<std::uint8_t>& indices, bool top_down) {
  std::size_t stride = Stride(width, bits);
  std::size_t entries = std::size_t{1} << bits;
  std::vector<std::uint8_t> out =
      BmpHeaders(width, height, bits, top_down, entries, stride * height);
  for (std::size_t i = 0; i < entries; ++i) Put32(out, static_cast<std::uint32_t>(i * 0x010101));
  for (int row = 0; row < height; ++row) {
    // Rows are emitted bottom row first unless top_down, matching the sign of the header height.
    int y = top_down ? row : height - 1 - row;
    std::vector<std::uint8_t> line(stride, 0);
    for (int x = 0; x < width; ++x) {
      // Packs 8 / bits pixels per byte with the leftmost pixel in the highest bits: at 4 bits x =
      // 0 shifts by 4 and x = 1 by 0; at 1 bit x = 0 shifts by 7. Indices must be below 2^bits or
      // they spill into a neighbouring pixel's bits.
      int per_byte = 8 / bits;
      int shift = 8 - bits * (x % per_byte + 1);
      line[x / per_byte] |= static_cast<std::uint8_t>(indices[y * width + x] << shift);
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// For 24 or 32 bits each pixel is written low byte first, giving blue, green, red and, at 32 bits,
// alpha; at 24 bits alpha is dropped. No palette is written and row padding stays zero.
std::vector<std::uint8_t> MakeBmp(const Bitmap& bitmap, int bits, bool top_down) {
  std::size_t stride = Stride(bitmap.width, bits);
  std::vector<std::uint8_t> out =
      BmpHeaders(bitmap.width, bitmap.height, bits, top_down, 0, stride * bitmap.height);
  for (int row = 0; row < bitmap.height; ++row) {
    int y = top_down ? row : bitmap.height - 1 - row;
    std::vector<std::uint8_t> line(stride, 0);
    for (int x = 0; x < bitmap.width; ++x) {
      Argb p = bitmap.At(x, y);
      for (int b = 0; b < bits / 8; ++b)
        line[x * (bits / 8) + b] = static_cast<std::uint8_t>(p >> (8 * b));
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Header: ID length 3 (the 'id!' field below), no colour map, the image type, zeroed colour-map
// and origin fields, then width, height, bits per pixel and the descriptor, 18 bytes in all.
std::vector<std::uint8_t> MakeTga(const Bitmap& bitmap, int type, int bits,
                                  std::uint8_t descriptor) {
  std::vector<std::uint8_t> out = {3, 0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0,
                                   0, 0};
  Put16(out, static_cast<std::uint32_t>(bitmap.width));
  Put16(out, static_cast<std::uint32_t>(bitmap.height));
  out.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(descriptor);
  out.insert(out.end(), {'i', 'd', '!'});  // identification field, skipped by readers
  // Descriptor bit 0x10 stores columns right to left and bit 0x20 rows top to bottom; stored lists
  // the pixels in the order they appear in the file.
  bool mirrored = descriptor & 0x10, top_down = descriptor & 0x20;
  std::vector<Argb> stored;
  for (int sy = 0; sy < bitmap.height; ++sy) {
    for (int sx = 0; sx < bitmap.width; ++sx) {
      stored.push_back(
          bitmap.At(mirrored ? bitmap.width - 1 - sx : sx, top_down ? sy : bitmap.height - 1 - sy));
    }
  }
  // Each pixel takes bits / 8 bytes, low byte first: blue, green, red, then alpha at 32 bits.
  int bytes = bits / 8;
  auto put_pixel = [&](Argb p) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<std::uint8_t>(p >> (8 * b)));
  };
  std::size_t i = 0;
  while (i < stored.size()) {
    // Type 2 writes every pixel raw; any other type is run-length encoded into packets.
    if (type == 2) {
      put_pixel(stored[i++]);
      continue;
    }
    // Runs of equal pixels become run packets, the rest raw packets.
    std::size_t run = 1;
    while (i + run < stored.size() && run < 128 && stored[i + run] == stored[i]) ++run;
    // A run packet has its top bit set and run - 1 in the low seven bits, followed by one pixel,
    // so it covers at most 128 repeats.
    if (run > 1) {
      out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
      put_pixel(stored[i]);
      i += run;
    } else {
      // A raw packet grows while the next pixel differs from the one after it, stopping before a
      // pair that can start a run. Stored A A A B C C gives 0x82 A, 0x00 B, 0x81 C.
      std::size_t raw = 1;
      while (i + raw < stored.size() && raw < 128 &&
             (i + raw + 1 >= stored.size() || stored[i + raw] != stored[i + raw + 1]))
        ++raw;
      out.push_back(static_cast<std::uint8_t>(raw - 1));
      for (std::size_t k = 0; k < raw; ++k) put_pixel(stored[i + k]);
      i += raw;
    }
  }
  return out;
}

namespace {
// libpng write callback: appends each chunk of output to the vector passed as the io pointer in
// MakePng.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}
}  // namespace

// Writes 8-bit samples without interlacing. For colour type 4 each pixel is grey from the blue
// byte then alpha from the top byte; for any other type three bytes red, green, blue are written,
// which only fits colour type 2.
std::vector<std::uint8_t> MakePng(const Bitmap& bitmap, int colour_type) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendPng, NoFlush);
  png_set_IHDR(png, info, bitmap.width, bitmap.height, 8, colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.height; ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < bitmap.width; ++x) {
      Argb p = bitmap.At(x, y);
      if (colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        row.push_back(static_cast<std::uint8_t>(p));
        row.push_back(static_cast<std::uint8_t>(p >> 24));
      } else {
        row.push_back(static_cast<std::uint8_t>(p >> 16));
        row.push_back(static_cast<std::uint8_t>(p >> 8));
        row.push_back(static_cast<std::uint8_t>(p));
      }
    }
    png_write_row(png, row.data());
  }
  // png_write_end completes the stream into out before both structs are freed.
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Only red, green and blue are encoded; alpha is ignored. jpeg_mem_dest allocates the output
// buffer and sets size as compression proceeds.
std::vector<std::uint8_t> MakeJpeg(const Bitmap& bitmap, int quality) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = static_cast<JDIMENSION>(bitmap.width);
  jpeg.image_height = static_cast<JDIMENSION>(bitmap.height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // Image size, component count and colour space must be set before jpeg_set_defaults, which picks
  // its defaults from the input colour space; TRUE in jpeg_set_quality forces baseline-compatible
  // quantisation tables.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.width) * 3);
  // next_scanline counts rows written so far, so it doubles as the source y; one row is passed per
  // call.
  while (jpeg.next_scanline < jpeg.image_height) {
    for (int x = 0; x < bitmap.width; ++x) {
      Argb p = bitmap.At(x, static_cast<int>(jpeg.next_scanline));
      row[x * 3] = static_cast<std::uint8_t>(p >> 16);
      row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(p);
    }
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&jpeg, &line, 1);
  }
  jpeg_finish_compress(&jpeg);
  // The bytes are copied out before the compressor is destroyed, and the library-allocated buffer
  // is then released with free.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&jpeg);
  std::free(buffer);
  return out;
}

}  // namespace oxa::testing
