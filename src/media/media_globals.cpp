/*
 * Each accessor returns one function-local static, built on its first call and shared by every
 * later caller.
 */
#include "media/media_globals.h"

namespace oxa {

TASDb& TheArchive() {
  static TASDb archive;
  return archive;
}

ImageManager& TheImageManager() {
  static ImageManager manager;
  return manager;
}

FontList& TheFontList() {
  static FontList fonts;
  return fonts;
}

}  // namespace oxa
