#include "shell/app.h"

namespace oxa {

int RunPlayer(int, char**) {
  return 0;
}

}  // namespace oxa
