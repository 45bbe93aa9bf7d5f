#pragma once
// Reading token text into the executable form (script_nodes.h). Reading never fails and
// never reports: text that would raise an error becomes an error node that raises it when
// the run reaches it.

#include <memory>
#include <string_view>

#include "script/script_nodes.h"

namespace oxa {

class TFuncList;
class TProcList;

// The statements of a sequence (statement structure does not depend on any table).
std::unique_ptr<SeqNode> ReadSequenceNodes(std::string_view text);

// Up to two bracket groups after a name, from `pos`; a group left open sets `unclosed`.
void ReadIndexGroups(std::string_view text, size_t& pos, NameRef& ref);

// Reads `root`'s tree for the current function and procedure tables and records their
// generations. A tree still being evaluated is kept until that evaluation ends.
void ReadExpressionTree(ExprRoot& root, const TFuncList& funcs, const TProcList& procs);

}  // namespace oxa
