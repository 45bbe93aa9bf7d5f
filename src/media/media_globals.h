// The process-wide media objects the shell publishes at start: one archive
// reader, one image manager, one font list.
#pragma once

#include "media/archive.h"
#include "media/font_list.h"
#include "media/image_manager.h"

namespace oxa {

TASDb& TheArchive();
ImageManager& TheImageManager();
FontList& TheFontList();

}  // namespace oxa
