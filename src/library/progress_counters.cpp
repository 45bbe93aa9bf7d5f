// Progress counters: the points a level screen can give, the points gained
// so far, and the progress bars that show them.
#include <string>
#include <vector>

#include "library/function_groups.h"
#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "library/scene_args.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "script/function_table.h"
#include "script/var_list.h"

namespace oxa {

namespace {

enum class ItemKind { kCrystal, kFindGroup, kAction, kLog };

// element points at a child in the level's tree and is not owned. shown is its visibility when
// collected; for a nested item, the inner item and its container must both be visible.
struct ScoringItem {
  ItemKind kind;
  TOxaElement* element;
  bool shown;
  int number;  // action and log items, from 1 each
};

// A find group is worth one point per child, counted where it is used.
constexpr int kCrystalPoints = 3;
constexpr int kActionPoints = 5;
constexpr int kLogPoints = 10;

bool IsImage(const TOxaElement& e) {
  return dynamic_cast<const TOxaImage*>(&e) != nullptr;
}

// Action and log items are recognised by Tag, directly on the level or one
// level down inside a container.
bool AddTagged(std::vector<ScoringItem>& items, TOxaElement& e, bool shown, int& actions,
               int& logs) {
  // Numbers follow the order of the tree walk, so PrepareLevelProgress and PointsGained name the
  // same flags only while the children keep their order.
  if (e.tag == "ACT") {
    items.push_back({ItemKind::kAction, &e, shown, ++actions});
    return true;
  }
  if (e.tag == "LOG") {
    items.push_back({ItemKind::kLog, &e, shown, ++logs});
    return true;
  }
  return false;
}

// Only image children count. Checks go in order: id "Krist", then tag FIND, then ACT or LOG. Only
// other images are searched one level down, and only for ACT and LOG items.
std::vector<ScoringItem> ScoringItems(const TOxaElement& level) {
  std::vector<ScoringItem> items;
  int actions = 0, logs = 0;
  for (const auto& child : level.Children()) {
    TOxaElement& c = *child;
    if (!IsImage(c)) continue;
    if (c.id == "Krist") {
      items.push_back({ItemKind::kCrystal, &c, c.vis, 0});
    } else if (c.tag == "FIND") {
      items.push_back({ItemKind::kFindGroup, &c, c.vis, 0});
    } else if (!AddTagged(items, c, c.vis, actions, logs)) {
      for (const auto& inner : c.Children()) {
        if (IsImage(*inner)) AddTagged(items, *inner, inner->vis && c.vis, actions, logs);
      }
    }
  }
  return items;
}

// The first action is "A[1]", and the second log is "LG[2]".
std::string FlagName(const ScoringItem& item) {
  return (item.kind == ItemKind::kAction ? "A[" : "LG[") + std::to_string(item.number) + "]";
}

int FoundInGroup(const TOxaElement& group) {
  int found = 0;
  for (const auto& c : group.Children()) {
    // A child counts as found once it is hidden or partly transparent.
    if (!c->vis || Alpha(*c) < 255) ++found;
  }
  return found;
}

// An action or log item pays once it has disappeared after having been
// shown; seeing it shown records that in the level's flag.
int FlaggedItemPoints(TOxaElement& level, const ScoringItem& item, int worth) {
  const std::string flag = FlagName(item);
  const Value f = PathValue(level, flag);
  if (item.shown && IsZero(f, level)) {
    SetNamed(level, flag, Value::Byte(1));
    return 0;
  }
  if (!item.shown && EqualsNumber(f, 1)) return worth;
  return 0;
}

// A level with one hidden crystal, two of four find children hidden, and one flagged action now
// hidden scores 3 + 2 + 5 = 10. Calling this can set flags.
int PointsGained(TOxaElement& level) {
  int score = 0;
  for (const ScoringItem& item : ScoringItems(level)) {
    switch (item.kind) {
      case ItemKind::kCrystal:
        score += item.shown ? 0 : kCrystalPoints;
        break;
      case ItemKind::kFindGroup:
        score += FoundInGroup(*item.element);
        break;
      case ItemKind::kAction:
        score += FlaggedItemPoints(level, item, kActionPoints);
        break;
      case ItemKind::kLog:
        score += FlaggedItemPoints(level, item, kLogPoints);
        break;
    }
  }
  return score;
}

// score / total as a Float, the Byte 0 when there is nothing to gain.
Value Ratio(int score, double total) {
  return total != 0 ? Value::Float(score / total) : Value::Byte(0);
}

// Resets the animation under .PRAN to position 0 and, when it has a hook runner, runs its start
// hook.
void StartCompletionAnimation(TOxaElement& bar) {
  WritePathValue(bar, ".PRAN.ACTIVE", Value::Byte(1));
  WritePathValue(bar, ".PRAN.POS", Value::Byte(0));
  TOxaElement* anim = PathElement(bar, ".PRAN");
  if (HookRunner* runner = anim ? anim->Runner() : nullptr) {
    runner->RunHook(*anim, Hook::kStart, "", false);
  }
}

// The argument count is not checked; each F returns early on a missing or wrong element.
template <void (*F)(TOxaElement*)>
bool OnArgument(TPasCalc& c, TVarList& p, TVar&) {
  F(ArgElement(c, p, 0));
  return true;
}

const FunctionEntry kProgressFunctions[] = {
    {"ZuvoLevProg", OnArgument<PrepareLevelProgress>, "Screen",
     "Creates the level screen's progress variables (`A[k]`, `LG[k]`, `ENDCN`, `ENDAN`)."},
    {"ZuvoGIProg", OnArgument<UpdateLevelProgress>, "Bar",
     "Counts the points of the level found at `.SCR` from the bar image, scales the bar and runs "
     "the completion display."},
    {"ZuvoMapProg", OnArgument<UpdateMapProgress>, "Bar",
     "Counts the points over all level screens of the game and scales the bar image."},
};

}  // namespace

// Totals the most points the screen can give: two crystals, a find group of 5, one action and one
// log make 6 + 5 + 5 + 10 = 26. Each flag starts from the item's visibility.
void PrepareLevelProgress(TOxaElement* screen) {
  if (!dynamic_cast<TOxaScreen*>(screen) || !screen->variables) return;
  TVarList& vars = *screen->variables;
  int total = 0;
  for (const ScoringItem& item : ScoringItems(*screen)) {
    switch (item.kind) {
      case ItemKind::kCrystal:
        total += kCrystalPoints;
        break;
      case ItemKind::kFindGroup:
        total += static_cast<int>(item.element->Children().size());
        break;
      case ItemKind::kAction:
      case ItemKind::kLog:
        total += item.kind == ItemKind::kAction ? kActionPoints : kLogPoints;
        // Add keeps a value already there, e.g. one restored from a save.
        vars.Add({FlagName(item), Value::Byte(item.shown ? 1 : 0)});
        break;
    }
  }
  // ENDCN holds that total; ENDAN records that the completion animation has started, and the same
  // Add keeps any value already there.
  vars.Add({"ENDCN", Value::Integer(total)});
  vars.Add({"ENDAN", Value::Byte(0)});
}

void UpdateLevelProgress(TOxaElement* bar) {
  if (!dynamic_cast<TOxaImage*>(bar)) return;
  TOxaElement* level = PathElement(*bar, ".SCR");
  if (!level) return;
  const int score = PointsGained(*level);
  double total = 0;
  // A missing or unreadable total counts as 0, so Ratio gives Byte 0 and the bar is never
  // complete.
  if (!ToFloat(PathValue(*bar, ".SCR.ENDCN"), total)) total = 0;
  const Value r = Ratio(score, total);
  SetNamed(*bar, "SCALEX", r);
  // Only an exact ratio of 1 counts as complete: 13 of 26 sets SCALEX to 0.5 and keeps the
  // animation hidden.
  const bool complete = r.kind == ValueKind::kFloat && r.f == 1;
  const Value v = Value::Byte(complete ? 0 : 1);
  WritePathValue(*bar, ".PRB.VIS", v);
  WritePathValue(*bar, ".PRF.VIS", v);
  SetNamedInt(*bar, "HXTRANS", complete ? 0 : 255);
  if (!complete) {
    WritePathValue(*bar, ".PRAN.VIS", Value::Byte(0));
    return;
  }
  // ENDAN lets the completion animation start only once; later calls just keep it visible.
  if (IsZero(PathValue(*bar, ".SCR.ENDAN"), *bar)) StartCompletionAnimation(*bar);
  WritePathValue(*bar, ".PRAN.VIS", Value::Byte(1));
  WritePathValue(*bar, ".SCR.ENDAN", Value::Byte(1));
}

// Totals are summed before dividing, so large levels weigh more than small ones.
void UpdateMapProgress(TOxaElement* bar) {
  if (!dynamic_cast<TOxaImage*>(bar) || !bar->Root()) return;
  int score = 0;
  int total = 0;
  for (const auto& child : bar->Root()->Children()) {
    TOxaElement& level = *child;
    // "Level3" counts; "Level3Log" and "Menu" are skipped.
    if (!level.id.starts_with("Level") || level.id.find("Log") != std::string::npos) continue;
    score += PointsGained(level);
    total += PathInt(level, "ENDCN");
  }
  SetNamed(*bar, "SCALEX", Ratio(score, total));
}

// Registers the game-specific progress functions with the calculator.
void RegisterProgressFunctions(TPasCalc& calc) {
  RegisterTable(calc, kProgressFunctions);
}

FunctionGroup ProgressFunctionGroup() {
  return {"Progress counters (game-specific)", kProgressFunctions};
}

}  // namespace oxa
