// Script functions of the star field: single stars, stars scattered over an
// image, rising stars and stars covering an image.
#include <initializer_list>
#include <string>

#include "library/function_groups.h"
#include "library/scene_args.h"
#include "library/scene_functions.h"
#include "scene/star_image.h"
#include "scene/star_table.h"
#include "script/function_table.h"

namespace oxa {

namespace {

// The optional tail shared by AddStar and ImStarsR, from argument `first`:
// pattern, colour text, layer, draw effect (its low 32 bits).
bool ReadStarTail(TPasCalc& c, const TVarList& p, int first, StarSpec& s, std::string& colour) {
  const int n = ArgCount(p);
  if (n > first && !ArgInteger(c, p, first, s.pattern)) return false;
  if (n > first + 1) colour = ArgText(p, first + 1);
  if (n > first + 2 && !ArgInteger(c, p, first + 2, s.layer)) return false;
  if (n > first + 3) {
    std::int64_t fx;
    if (!ToInt64(Arg(p, first + 3), fx)) {
      c.SetFailure(ConversionFailureText(Arg(p, first + 3), "Int64"));
      return false;
    }
    s.draw_fx = static_cast<DrawFx>(static_cast<std::uint64_t>(fx));
  }
  return true;
}

// The arguments from `first` on, one per output, as floats.
bool ReadNumbers(TPasCalc& c, const TVarList& p, int first, std::initializer_list<double*> out) {
  int i = first;
  for (double* d : out) {
    if (!ArgNumber(c, p, i++, *d)) return false;
  }
  return true;
}

// AddStar(angle, x, y, scale, angle step, scale step, x step, y step
//         [, pattern [, colour [, layer [, draw effect]]]])
bool FnAddStar(TPasCalc& c, TVarList& p, TVar& r) {
  if (ArgCount(p) < 8 || ArgCount(p) > 12) return false;
  StarSpec s;
  std::string colour;
  if (!ReadNumbers(
          c, p, 0,
          {&s.angle, &s.x, &s.y, &s.scale, &s.angle_step, &s.scale_step, &s.x_step, &s.y_step}) ||
      !ReadStarTail(c, p, 8, s, colour)) {
    return false;
  }
  r.value = Value::Byte(0);
  if (TOxaDB* root = CurrentRoot(c)) root->stars.Place(s, colour, root->Context().script.random);
  return true;
}

// ImStarsR(image, count, minimum alpha, scale, spread, scale step, angle,
//          angle step, x step, y step [, pattern [, colour [, layer [, fx]]]])
bool FnImStarsR(TPasCalc& c, TVarList& p, TVar&) {
  if (ArgCount(p) < 10 || ArgCount(p) > 14) return false;
  if (Arg(p, 0).kind != ValueKind::kElementRef) return false;
  ScatterSpec spec;
  StarSpec& s = spec.star;
  if (!ArgInteger(c, p, 1, spec.count) || !ArgInteger(c, p, 2, spec.min_alpha) ||
      !ArgNumber(c, p, 3, s.scale) || !ArgInteger(c, p, 4, spec.spread) ||
      !ReadNumbers(c, p, 5, {&s.scale_step, &s.angle, &s.angle_step, &s.x_step, &s.y_step}) ||
      !ReadStarTail(c, p, 10, s, spec.colour)) {
    return false;
  }
  TOxaElement* element = ArgElement(c, p, 0);
  StarFrame frame;
  if (StarFrameOf(element, frame)) {
    TOxaDB& root = *element->Root();
    ScatterStars(root.stars, frame, spec, root.Context().script.random);
  }
  return true;
}

// The image functions quietly do nothing for anything but an image with a
// loaded picture; arguments after the first are ignored.
template <void (*Place)(StarTable&, const StarFrame&, RandomGenerator&)>
bool FnImageStars(TPasCalc& c, TVarList& p, TVar&) {
  TOxaElement* element = ArgElement(c, p, 0);
  StarFrame frame;
  if (StarFrameOf(element, frame)) {
    TOxaDB& root = *element->Root();
    Place(root.stars, frame, root.Context().script.random);
  }
  return true;
}

void CoverCoarse(StarTable& stars, const StarFrame& frame, RandomGenerator& random) {
  CoverWithStars(stars, frame, 10, 1.5, random);
}
void CoverFine(StarTable& stars, const StarFrame& frame, RandomGenerator& random) {
  CoverWithStars(stars, frame, 3, 0.5, random);
}

const FunctionEntry kStarFunctions[] = {
    {"AddStar", FnAddStar,
     "Angle, X, Y, Scale, AngleStep, ScaleStep, XStep, YStep[, Pattern, Colour, Layer, DrawFx]",
     "Places one star of the star field; it moves and turns by its steps every tick and vanishes "
     "when its scale reaches 0. Defaults: pattern 0, random colour, layer 1000, draw effect 260."},
    {"ImStarsR", FnImStarsR,
     "Image, Count, MinAlpha, Scale, Spread, ScaleStep, Angle, AngleStep, XStep, YStep[, Pattern, "
     "Colour, Layer, DrawFx]",
     "Tries Count random pixels of the image and places a star on each whose alpha is at least "
     "MinAlpha."},
    {"StarsToUp", FnImageStars<RiseBelowSolid>, "Image",
     "Releases one rising star just below the first solid stretch of a random column of the "
     "image."},
    {"StarsTopToUp", FnImageStars<RiseFromTop>, "Image",
     "Releases one rising star at the first fully opaque pixel from the top of a random column."},
    {"StarsAll", FnImageStars<CoverCoarse>, "Image",
     "Covers the image's opaque pixels with a grid of stars (every 10 pixels) in the image's "
     "colours, which shrink away."},
    {"StarsAll2", FnImageStars<CoverFine>, "Image",
     "As StarsAll with a finer grid (every 3 pixels) and smaller stars."},
};

}  // namespace

void RegisterStarFunctions(TPasCalc& calc) {
  RegisterTable(calc, kStarFunctions);
}

FunctionGroup StarFunctionGroup() {
  return {"Star field", kStarFunctions};
}

}  // namespace oxa
