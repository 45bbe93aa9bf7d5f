// Saving and loading the game: a snapshot of the element tree's values in
// the root's state file (FileRS), written back into the tree from the game
// file by Key. Loading never rebuilds the tree.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace oxa {

class TOxaDB;
class TOxaElement;

// The state records of `top` and its subtree in save order.
std::vector<std::uint8_t> CollectState(TOxaElement& top);

// Writes the records back into root's tree through SetValue, in bulk-load
// and deferred image mode, then runs AfterLoad ("Load") and resets the
// timer. A damaged tail is ignored: no part of a record cut short applies.
void ApplyState(TOxaDB& root, std::span<const std::uint8_t> bytes);

// The script functions SaveState and LoadState. Both do nothing and answer
// false without a state file. Saving replaces the file only once the new
// content is safely written, so a failed save keeps the previous one.
bool SaveState(TOxaDB& root);
bool LoadState(TOxaDB& root);

}  // namespace oxa
