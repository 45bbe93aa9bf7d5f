// Screen changes. The slow change registers the pictures of the screens to
// come (BeginScreenChange), lets a loading screen run, then loads them one
// by one with progress frames, shows the new screen and drops pictures no
// longer used (TOxaDB::FinishScreenChange). The fast change switches at
// once and unloads nothing.
#pragma once

#include <span>

namespace oxa {

class TOxaDB;
class TOxaElement;

// Both do nothing unless target is a TOxaScreen. also_load: further
// screens whose pictures are loaded with the target.
void BeginScreenChange(TOxaDB& root, TOxaElement* target,
                       std::span<TOxaElement* const> also_load = {});
void FastScreenChange(TOxaDB& root, TOxaElement* target,
                      std::span<TOxaElement* const> also_load = {});

// After each picture loaded during a screen change: runs the root's
// exLoadImProcess ("LIProcess"), then draws and presents a frame at once.
void LoadProgress(TOxaDB& root);

// The screen a running change will show; null before any change.
TOxaElement* TargetScreen(const TOxaDB& root);

}  // namespace oxa
