/*
 * Writes a drawn picture in the format chosen by its name's ending, then proves the file loads by
 * decoding it back. SavePicture creates the parent folders, picks the PNG, JPEG or BMP writer,
 * adds the ".an" layout for a strip of more than one frame, and then runs LoadsBack. A name with
 * any other ending writes nothing and reports "cannot write". When ASSETGEN_PREVIEW is set, a PNG
 * copy goes to that folder unless the read-back check failed.
 */
#include "picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "media/image_decode.h"
#include "platform/png_write.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first, so the unsigned subtraction in compare cannot wrap when `tail` is
  // longer than `s`.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool WriteLayout(const fs::path& picture, int columns, int rows) {
  fs::path layout = picture;
  layout.replace_extension(".an");
  std::ofstream file(layout, std::ios::binary);
  // Two decimal numbers, each ended by CR LF; binary mode stops the stream from changing the line
  // ends. For columns 8, rows 1 the file holds "8\r\n1\r\n".
  file << columns << "\r\n" << rows << "\r\n";
  return static_cast<bool>(file);
}

// Decodes the written file as the player will and checks size and alpha.
bool LoadsBack(const fs::path& path, const oxa::Bitmap& expected) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  oxa::DecodedImage decoded;
  if (!oxa::DecodeImage(oxa::FormatForName(path.string()), bytes.data(), bytes.size(), decoded))
    return false;
  if (decoded.bitmap.width != expected.width || decoded.bitmap.height != expected.height)
    return false;
  // JPEG carries no alpha, so for it a matching size is enough.
  if (oxa::FormatForName(path.string()) == oxa::ImageFormat::kJpeg) return true;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    // Compares the top byte of each pixel, the alpha in this layout, and requires an exact match.
    // Indexing the decoded pixels is in range because the sizes matched above.
    if ((decoded.bitmap.pixels[i] >> 24) != (expected.pixels[i] >> 24)) return false;
  }
  return true;
}

// While drawing, ASSETGEN_PREVIEW names a folder that receives a PNG copy of
// every picture (JPEG and BMP files are awkward to look at in some viewers).
void WritePreview(const std::string& name, const oxa::Bitmap& bitmap) {
  const char* dir = std::getenv("ASSETGEN_PREVIEW");
  if (!dir || !*dir) return;
  std::string flat = name;
  // Flattens the path into one file name: "images/garden/garden_bg.jpg" becomes
  // "images_garden_garden_bg.jpg.png".
  for (char& c : flat)
    if (c == '/') c = '_';
  std::error_code ec;
  fs::create_directories(dir, ec);
  oxa::WritePng((fs::path(dir) / (flat + ".png")).string(), bitmap);
}

}  // namespace

bool SavePicture(const std::string& root, const std::string& name, const Image& image, int columns,
                 int rows) {
  return SavePicture(root, name, image.ToBitmap(), columns, rows);
}

bool SavePicture(const std::string& root, const std::string& name, const oxa::Bitmap& bitmap,
                 int columns, int rows) {
  fs::path path = fs::path(root) / name;
  std::error_code ec;
  // The error_code overload does not throw; a folder that could not be made shows up as a failed
  // write below.
  fs::create_directories(path.parent_path(), ec);
  bool written = false;
  if (EndsWith(name, ".png"))
    written = oxa::WritePng(path.string(), bitmap);
  else if (EndsWith(name, ".jpg"))
    written = WriteJpeg(path.string(), bitmap, 90);
  else if (EndsWith(name, ".bmp"))
    written = WriteBmp32(path.string(), bitmap);
  // Only strips of more than one frame get a layout file, so the default 1 x 1 writes none.
  if (written && columns * rows > 1) written = WriteLayout(path, columns, rows);
  if (written && !LoadsBack(path, bitmap)) {
    std::fprintf(stderr, "assetgen: %s does not load back\n", name.c_str());
    return false;
  }
  if (!written) std::fprintf(stderr, "assetgen: cannot write %s\n", name.c_str());
  WritePreview(name, bitmap);
  return written;
}

}  // namespace assetgen
