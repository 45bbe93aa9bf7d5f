// The tower puzzles: a disc carried by the controller hovers, travels to
// the target peg's x, sinks, picks its landing place and drops. The two
// games differ in heights, in the size rule and in what winning does.
#include <cmath>
#include <string>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "media/sound_system.h"
#include "scene/db.h"
#include "scene/image.h"

namespace oxa {

namespace {

struct TowerRules {
  int hover_top;              // rises to here (steps of 10, then hovers by 1)
  int hover_bottom;           // sinks back to here while hovering
  int descent_bottom;         // first descent over the target peg
  bool fixed_landing;         // lands at kFixedLanding instead of on the stack
  bool narrow_on_top;         // a disc may only land on wider ones
  const char* landing_sound;  // null: none
  int win_x;                  // every disc at or right of it wins
  bool full_win;              // also shows "LL" and hides the puzzle
};

constexpr int kTravelCeiling = 150;
constexpr int kFixedLanding = 227;

constexpr TowerRules kTower = {100, 115, 150, false, true, "Lev7.LogStop", 500, true};
constexpr TowerRules kReverseTower = {0, 15, 25, true, false, nullptr, 450, false};

int X(TOxaElement& e) {
  return NamedInt(e, "X");
}
int Y(TOxaElement& e) {
  return NamedInt(e, "Y");
}
void SetX(TOxaElement& e, int v) {
  SetNamedInt(e, "X", v);
}
void SetY(TOxaElement& e, int v) {
  SetNamedInt(e, "Y", v);
}

int RoundHalfEvenInt(double d) {
  std::int32_t r = 0;
  return RoundToInt32(d, r) ? r : 0;
}

struct TowerState {
  int v, cx, t, ty;
};

void Hover(const TowerRules& rules, TOxaElement& disc, int& v) {
  if (v == 1) {
    if (Y(disc) > rules.hover_top) {
      SetY(disc, Y(disc) - 10);
    } else {
      v = 2;
    }
  }
  if (v == 2) {
    if (Y(disc) < rules.hover_bottom) {
      SetY(disc, Y(disc) + 1);
    } else {
      v = 3;
    }
  }
  if (v == 3) {
    if (Y(disc) > rules.hover_top) {
      SetY(disc, Y(disc) - 1);
    } else {
      v = 2;
    }
  }
}

// Moves a tenth of the way, at least 3 pixels, and snaps when close.
void Travel(TOxaElement& disc, int cx) {
  double step = (cx - X(disc)) / 10.0;
  while (std::fabs(step) < 3) step *= 2;
  SetX(disc, X(disc) + RoundHalfEvenInt(step));
  if (std::abs(cx - X(disc)) < 4) SetX(disc, cx);
}

bool AllDiscsPast(const TOxaElement& peg, int win_x) {
  for (const auto& c : peg.Children()) {
    if (X(*c) < win_x) return false;
  }
  return true;
}

void PlayLandingSound(const TowerRules& rules, TOxaElement& controller) {
  if (!rules.landing_sound || !controller.Root()) return;
  std::string file;
  int volume = 0;
  controller.Root()->Context().files.LookupSound(rules.landing_sound, file, volume);
  if (SoundSystem* sound = controller.Root()->Context().sound) sound->PlaySound(file, volume);
}

// The drop; false when the step ends at once (discs remain to be moved).
bool Drop(const TowerRules& rules, TOxaElement& e, TOxaElement& disc, TOxaElement& peg,
          TowerState& s) {
  SetY(disc, Y(disc) + 10);
  if (Y(disc) < s.ty) return true;
  PlayLandingSound(rules, e);
  SetY(disc, s.ty);
  s.t = 0;
  SetNamedInt(e, "OBJ", 0);
  SetNamedInt(e, "T", 0);
  if (!AllDiscsPast(peg, rules.win_x)) return false;
  TOxaElement& from = e.Parent() ? *e.Parent() : e;
  WritePathValue(from, "OXADB.LOGINTERFACE.WIN", Value::Byte(1));
  if (rules.full_win) {
    if (TOxaElement* shown = NamedElement(e, "LL")) shown->SetVis(true);
    WritePathValue(from, "OXADB.LEVEL7.HANOYLOG.VIS", Value::Byte(0));
  }
  return true;
}

// Where the disc would land and whether it may: the discs at the target
// (the carried one among them) must all be at least as wide as it, or for
// the reverse rule at most as wide. False when the base element is missing.
bool ChooseLanding(const TowerRules& rules, TOxaElement& e, TOxaElement& disc, TOxaElement& peg,
                   TowerState& s) {
  int w = disc.GetSizeX();
  bool found = false;
  TOxaElement* base = NamedElement(e, "S1");
  if (rules.fixed_landing) {
    s.ty = kFixedLanding;
  } else {
    if (!base) return false;
    s.ty = base->GetSizeY() + Y(*base) - 20;
  }
  for (const auto& child : peg.Children()) {
    TOxaElement& c = *child;
    if (X(c) != s.cx) continue;
    if (!rules.fixed_landing) s.ty = RoundHalfEvenInt((s.ty - 2) - c.GetSizeY() / 1.276);
    const bool keeps = rules.narrow_on_top ? c.GetSizeX() <= w : c.GetSizeX() >= w;
    if (keeps) {
      found = true;
      w = c.GetSizeX();
    }
  }
  if (found && disc.GetSizeX() == w) {
    s.t = 4;
  } else {
    s.t = 0;
    s.v = 1;
  }
  return true;
}

void StepTower(const TowerRules& rules, TOxaElement* e) {
  if (!dynamic_cast<TOxaImage*>(e)) return;
  const Value obj = NamedValue(*e, "OBJ");
  if (IsZero(obj, *e)) return;
  TOxaElement* disc = ElementOf(obj, *e);
  TOxaElement* holder = NamedElement(*e, "L");
  TOxaElement* peg = holder ? NamedElement(*holder, "L") : nullptr;
  if (!disc || !peg) return;
  TowerState s{NamedInt(*e, "V"), NamedInt(*e, "CX"), NamedInt(*e, "T"), NamedInt(*e, "TY")};

  Hover(rules, *disc, s.v);
  SetNamedInt(*e, "V", s.v);
  if (X(*disc) != s.cx) {
    if (Y(*disc) <= kTravelCeiling) Travel(*disc, s.cx);
    return;
  }
  if (s.t == 1) {
    s.t = 2;
    s.v = 0;
  }
  if (s.t == 2) {
    if (Y(*disc) < rules.descent_bottom) {
      SetY(*disc, Y(*disc) + 5);
    } else {
      s.t = 3;
    }
  }
  if (s.t == 4 && !Drop(rules, *e, *disc, *peg, s)) return;
  if (s.t == 3 && !ChooseLanding(rules, *e, *disc, *peg, s)) return;
  SetNamedInt(*e, "V", s.v);
  SetNamedInt(*e, "T", s.t);
  SetNamedInt(*e, "TY", s.ty);
}

}  // namespace

void StepTowerPuzzle(TOxaElement* controller) {
  StepTower(kTower, controller);
}
void StepReverseTowerPuzzle(TOxaElement* controller) {
  StepTower(kReverseTower, controller);
}

}  // namespace oxa
