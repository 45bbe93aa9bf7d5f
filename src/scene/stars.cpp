#include "particles/particle_manager.h"
#include "scene/db.h"

namespace oxa {

void TOxaDB::StarsUpdate() {
  stars.Update();
}

// Stars draw with the particle picture; without one nothing is drawn.
void TOxaDB::StarsDraw(int layer) {
  if (!particle_manager) return;
  stars.Draw(particle_manager->GetCanvas(), particle_manager->Texture(), layer);
}

}  // namespace oxa
