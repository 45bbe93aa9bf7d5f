#pragma once
// Reading token text into the read form (script_nodes.h). Reading never fails and never
// reports: text that would raise an error while it is read, or that the read form does not
// cover, is left to be run from its views, where the error arises in its usual place.

#include <memory>
#include <string_view>

#include "script/script_nodes.h"

namespace oxa {

class TFuncList;
class TProcList;

// The statements of a sequence (statement structure does not depend on any table).
std::unique_ptr<SeqNode> ReadSequenceNodes(std::string_view text);

// Reads `root.tree` for the current function and procedure tables (null when the text is
// not covered) and records their generations.
void ReadExpressionTree(ExprRoot& root, const TFuncList& funcs, const TProcList& procs);

}  // namespace oxa
