// Where a picture and its companions (frame layout, alpha masks) come
// from: the disk, or the resource archive when the picture came from there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/frame_layout.h"
#include "platform/canvas.h"
#include "platform/game_path.h"
#include "platform/load_result.h"

namespace oxa {

class TASDb;

struct PictureSource {
  bool from_archive = false;
  std::string name;  // real file path, or archive record name
};

// Pictures and their companions are never larger than this.
inline constexpr std::size_t kMaxPictureFileSize = 256u * 1024 * 1024;

class PictureFiles {
 public:
  PictureFiles(const GameFolder& folder, TASDb* archive) : folder_(folder), archive_(archive) {}

  // The name as passed, else the game folder + `relative`, else the archive
  // record `key`; nothing when none exists.
  std::optional<PictureSource> Locate(const std::string& name, const std::string& relative,
                                      const std::string& key) const;
  // A companion beside `source` (same folder, or the same archive).
  std::optional<PictureSource> Sibling(const PictureSource& source, const std::string& name) const;
  bool Read(const PictureSource& source, std::vector<std::uint8_t>& out) const;
  // Columns and rows from the ".an" companion; 1 x 1 when there is none.
  FrameLayout ReadLayout(const PictureSource& source) const;

 private:
  GameFolder folder_;
  TASDb* archive_;
};

// Decodes the picture and applies the alpha companions and, for ".bmp",
// the grey-alpha mark. Refused, with the reason, when the picture cannot be
// read or decoded.
LoadResult BuildPicture(const PictureFiles& files, const PictureSource& source, bool grey_alpha,
                        Bitmap& out);

}  // namespace oxa
