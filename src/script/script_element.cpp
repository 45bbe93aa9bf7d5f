/*
 * Takes a destroyed scene element out of the handle registry that numbered it.
 */
#include "script/script_element.h"

#include "script/element_handles.h"

namespace oxa {

ScriptElement::~ScriptElement() {
  if (handles_ != nullptr) handles_->Forget(handle_);
}

}  // namespace oxa
