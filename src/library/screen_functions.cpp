// Script functions for screen changes, focus, image lists and pixels.
#include <vector>

#include "library/function_groups.h"
#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "media/image_manager.h"
#include "scene/image.h"
#include "scene/scene_access.h"
#include "scene/screen_change.h"
#include "scene/shape.h"
#include "scene/text.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// Further arguments that are elements, in order; others are skipped.
std::vector<TOxaElement*> AlsoLoad(const TPasCalc& c, const TVarList& p) {
  // Scanning starts at index 1 to skip the target screen. Arguments that are not elements, and
  // dead handles, are dropped; the rest keep their order.
  std::vector<TOxaElement*> screens;
  for (int i = 1; i < ArgCount(p); ++i) {
    if (TOxaElement* e = ArgElement(c, p, i)) screens.push_back(e);
  }
  return screens;
}

// One handler serves SetScreen and FastSetScreen; they differ only in the change function given as
// the template argument.
template <void (*Change)(TOxaDB&, TOxaElement*, std::span<TOxaElement* const>)>
bool FnScreenChange(TPasCalc& c, TVarList& p, TVar&) {
  TOxaElement* target = ArgElement(c, p, 0);
  TOxaDB* root = CurrentRoot(c);
  // Without a live target or a running hook nothing happens, and the call still succeeds.
  if (target && root) {
    const auto also = AlsoLoad(c, p);
    // The span views the local vector, which lives until Change returns.
    Change(*root, target, also);
  }
  return true;
}

bool FnLoadIm(TPasCalc& c, TVarList&, TVar&) {
  // Completes the change that SetScreen began on the root.
  if (TOxaDB* root = CurrentRoot(c)) root->FinishScreenChange();
  return true;
}

bool FnEndLoadIm(TPasCalc& c, TVarList&, TVar&) {
  // Only clears the flag; any further effect depends on code that reads loading_mode.
  if (TOxaDB* root = CurrentRoot(c)) root->globals.loading_mode = false;
  return true;
}

bool FnSetFocus(TPasCalc& c, TVarList& p, TVar&) {
  // A null argument or a non-text element casts to null, so both are ignored.
  auto* text = dynamic_cast<TOxaText*>(ArgElement(c, p, 0));
  // The focus is stored on the text's own root, which may differ from the root of the running
  // hook.
  if (text) text->Root()->globals.focused_text = text;
  return true;
}

bool FnListAdd(TPasCalc& c, TVarList& p, TVar&) {
  auto* list = dynamic_cast<TOxaImList*>(ArgElement(c, p, 0));
  auto* image = dynamic_cast<TOxaImage*>(ArgElement(c, p, 1));
  // Both arguments must have the right kinds; otherwise the call succeeds without changing the
  // list.
  if (list && image) list->AddItem(image);
  return true;
}

// Removes an entry from an image list: by image, or by the image's Id
// (exact case) when the second argument is a string.
bool FnListDel(TPasCalc& c, TVarList& p, TVar&) {
  auto* list = dynamic_cast<TOxaImList*>(ArgElement(c, p, 0));
  if (list == nullptr || ArgCount(p) < 2) return true;
  // A string second argument removes by Id. Otherwise it must be an image element, and anything
  // else is ignored.
  if (Arg(p, 1).IsString()) {
    list->RemoveItemById(Arg(p, 1).Text());
  } else if (auto* image = dynamic_cast<TOxaImage*>(ArgElement(c, p, 1))) {
    list->RemoveItem(image);
  }
  return true;
}

// The ARGB of pixel (x, y) of the image's current frame; false when the
// element has no loaded picture or the point is outside the frame.
template <bool kAlpha>
bool FnPixel(TPasCalc& c, TVarList& p, TVar& r) {
  // Handles arguments the same way as MoveTo: a wrong shape is ignored, and a non-integer
  // coordinate fails the call.
  if (ArgCount(p) != 3 || Arg(p, 0).kind != ValueKind::kElementRef) return true;
  std::int32_t x, y;
  if (!ArgInteger(c, p, 1, x) || !ArgInteger(c, p, 2, y)) return false;
  r.value = Value::Byte(0);
  auto* image = dynamic_cast<TOxaImage*>(ArgElement(c, p, 0));
  // The canvas comes from the image's own root, not from the root of the running hook.
  Canvas* canvas = image ? SceneCanvas(*image->Root()) : nullptr;
  if (!image || !canvas || !image->HasLoadedPicture()) return true;
  const ImageId pic = image->picture->Picture;
  // Bounds come from the picture's pattern size, not the element's on-screen size. Outside them
  // the result is integer 0 instead of the byte 0 set above.
  if (x < 0 || y < 0 || x >= canvas->PatternWidth(pic) || y >= canvas->PatternHeight(pic)) {
    r.value = Value::Integer(0);
    return true;
  }
  const Argb argb = canvas->TexturePixel(pic, image->anim, x, y);
  // For example, ARGB 0x80FF2010 gives 128 for GetAlpha, and 255 * 65536 + 32 * 256 + 16 =
  // 16719888 for GetPixel.
  r.value = Value::Integer(static_cast<std::int32_t>(kAlpha ? argb >> 24 : argb & 0xFFFFFFu));
  return true;
}

// GetAlpha and GetPixel share FnPixel; the template flag chooses which channel bits are returned.
const FunctionEntry kScreenFunctions[] = {
    {"SetScreen", FnScreenChange<BeginScreenChange>, "S[, Also...]",
     "Changes to screen S through the loading screen; the further screens have their pictures "
     "loaded too."},
    {"FastSetScreen", FnScreenChange<FastScreenChange>, "S[, Also...]",
     "Changes to screen S at once, without a loading phase."},
    {"LoadIm", FnLoadIm, "",
     "Called by the loading screen: loads the new screen's pictures, shows it and unloads unused "
     "pictures."},
    {"EndLoadIm", FnEndLoadIm, "",
     "Called by the loading screen when it is done: the loading phase ends."},
    {"SetFocus", FnSetFocus, "T", "Text element T receives the typed characters."},
    {"ListAdd", FnListAdd, "List, Image", "Appends an image to an image list and scrolls to it."},
    {"ListDel", FnListDel, "List, Image or Id",
     "Removes an image (or the first image of that `Id`) from an image list."},
    {"GetAlpha", FnPixel<true>, "Image, X, Y",
     "The alpha (0 to 255) of pixel (X, Y) of the image's current frame, unscaled."},
    {"GetPixel", FnPixel<false>, "Image, X, Y",
     "The colour (red * 65536 + green * 256 + blue) of pixel (X, Y) of the image's current frame."},
};

}  // namespace

void RegisterScreenFunctions(TPasCalc& calc) {
  RegisterTable(calc, kScreenFunctions);
}

FunctionGroup ScreenFunctionGroup() {
  return {"Screens, texts, image lists and pixels", kScreenFunctions};
}

}  // namespace oxa
