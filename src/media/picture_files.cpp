/*
 * Finds pictures and their companions on disk or in the archive, reads their bytes and assembles
 * the final bitmap. Locate picks the source once. Sibling, Read and ReadLayout then follow that
 * source's from_archive flag, so companions come from the same place as the picture. BuildPicture
 * decodes the picture and, depending on its extension, merges colour and mask companions through
 * CombineColourAndMask.
 */
#include "media/picture_files.h"

#include "media/alpha_companions.h"
#include "media/archive.h"
#include "media/archive_writer.h"
#include "media/image_decode.h"

namespace oxa {
namespace {

constexpr std::size_t kMaxLayoutFileSize = 4096;

// Case-insensitive suffix test; for example "A.BMP" matches ".bmp".
bool HasExtension(const std::string& name, const std::string& extension) {
  return name.size() >= extension.size() &&
         EqualsIgnoreCase(name.substr(name.size() - extension.size()), extension);
}

LoadResult Decode(const PictureFiles& files, const PictureSource& source, DecodedImage& out) {
  std::vector<std::uint8_t> bytes;
  if (!files.Read(source, bytes)) {
    return LoadResult::Refused(source.from_archive ? "the archive record cannot be read"
                                                   : "the file cannot be read");
  }
  // The decoder is chosen from the name, not from the bytes.
  return DecodeImage(FormatForName(source.name), bytes.data(), bytes.size(), out);
}

// Colour from the named companion, alpha from `mask`; unchanged when the
// companion is missing, undecodable or of another size.
void TakeColourFrom(const PictureFiles& files, const PictureSource& source,
                    const std::optional<std::string>& companion, const DecodedImage& mask,
                    Bitmap& picture) {
  // Only a mask decoded with indices can supply alpha.
  if (!companion || mask.indices.empty()) return;
  std::optional<PictureSource> found = files.Sibling(source, *companion);
  DecodedImage colour;
  if (!found || !Decode(files, *found, colour)) return;
  CombineColourAndMask(colour.bitmap, mask.indices, mask.bitmap.width, mask.bitmap.height, picture);
}

}  // namespace

std::optional<PictureSource> PictureFiles::Locate(const std::string& name,
                                                  const std::string& relative,
                                                  const std::string& key) const {
  // Tried in order: the name as passed, then the game folder, then the archive, which is consulted
  // only when one was given.
  std::string as_passed = ResolveGamePath("", name);
  if (FileExists(as_passed)) return PictureSource{false, as_passed};
  std::string in_folder = ResolveGamePath(folder_.path, relative);
  if (FileExists(in_folder)) return PictureSource{false, in_folder};
  if (archive_ != nullptr && archive_->Find(key) >= 0) return PictureSource{true, key};
  return std::nullopt;
}

std::optional<PictureSource> PictureFiles::Sibling(const PictureSource& source,
                                                   const std::string& name) const {
  // An archive picture's companions are looked up only in the archive, never on disk.
  if (source.from_archive) {
    if (archive_ != nullptr && archive_->Find(name) >= 0) return PictureSource{true, name};
    return std::nullopt;
  }
  std::string path = ResolveGamePath("", name);
  if (FileExists(path)) return PictureSource{false, path};
  return std::nullopt;
}

bool PictureFiles::Read(const PictureSource& source, std::vector<std::uint8_t>& out) const {
  if (source.from_archive) return archive_ != nullptr && archive_->ReadRecord(source.name, out);
  return ReadWholeFile(source.name, out, kMaxPictureFileSize);
}

FrameLayout PictureFiles::ReadLayout(const PictureSource& source) const {
  std::string layout_name = FrameLayoutName(source.name);
  std::vector<std::uint8_t> text;
  if (!source.from_archive) {
    std::string path = ResolveGamePath("", layout_name);
    if (!ReadWholeFile(path, text, kMaxLayoutFileSize)) return FrameLayout{};
    return ParseFrameLayout(text);
  }
  // A missing, unreadable or oversized archive layout gives the 1 x 1 default, as on disk.
  if (archive_ == nullptr || archive_->Find(layout_name) < 0) return FrameLayout{};
  if (!archive_->ReadRecord(layout_name, text) || text.size() > kMaxLayoutFileSize)
    return FrameLayout{};
  // Archive layouts pass through "temp.an" in the folder the player writes
  // to. A failed write is no error: the bytes already in memory are used.
  std::optional<std::string> temp =
      SafeWritePath(folder_.write.empty() ? folder_.path : folder_.write, "temp.an");
  std::vector<std::uint8_t> reread;
  if (temp && WriteFileBytes(*temp, text) && ReadWholeFile(*temp, reread, kMaxLayoutFileSize))
    return ParseFrameLayout(reread);
  return ParseFrameLayout(text);
}

LoadResult BuildPicture(const PictureFiles& files, const PictureSource& source, bool grey_alpha,
                        Bitmap& out) {
  DecodedImage picture;
  if (LoadResult decoded = Decode(files, source, picture); !decoded) return decoded;
  // The ".jpg" companion, the grey-alpha mark and the suffixed companion act in this order on the
  // same bitmap, so ApplyGreyAlpha sees the first companion's result but not the second's.
  if (HasExtension(source.name, ".bmp")) {
    TakeColourFrom(files, source, PrefixCompanion(source.name, ".jpg"), picture, picture.bitmap);
    if (grey_alpha) ApplyGreyAlpha(picture.bitmap);
    TakeColourFrom(files, source, SuffixedColourCompanion(source.name), picture, picture.bitmap);
  } else if (HasExtension(source.name, ".jpg")) {
    std::optional<std::string> mask_name = PrefixCompanion(source.name, ".bmp");
    std::optional<PictureSource> mask_source =
        mask_name ? files.Sibling(source, *mask_name) : std::nullopt;
    DecodedImage mask;
    if (mask_source && Decode(files, *mask_source, mask) && !mask.indices.empty()) {
      CombineColourAndMask(picture.bitmap, mask.indices, mask.bitmap.width, mask.bitmap.height,
                           picture.bitmap);
    }
  }
  out = std::move(picture.bitmap);
  return {};
}

}  // namespace oxa
