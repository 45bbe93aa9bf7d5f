/*
 * Returns the one process-wide Services record, built on first use.
 */
#include "scene/services.h"

namespace oxa {

Services& GlobalServices() {
  static Services services;
  return services;
}

}  // namespace oxa
