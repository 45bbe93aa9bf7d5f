#pragma once
// Script procedures and functions declared in a prepared text.

#include <memory>
#include <string>
#include <vector>

namespace oxa {

struct TProcedure {
  std::string name;
  std::string body;    // token form of the one statement after the heading
  std::string params;  // parameter names joined by CR LF
  bool is_function = false;
};

class TProcList {
 public:
  void Clear() { procs_.clear(); }
  int IndexOf(const std::string& name) const;
  bool Find(const std::string& name, TProcedure& out) const;
  // Shared record: stays valid for the caller even if the list is cleared meanwhile.
  std::shared_ptr<const TProcedure> Get(const std::string& name) const;
  // Fails without change when the name exists.
  bool Add(const TProcedure& proc);
  int Count() const { return static_cast<int>(procs_.size()); }

 private:
  std::vector<std::shared_ptr<const TProcedure>> procs_;
};

// The parameter names of a record, in order.
std::vector<std::string> SplitParamNames(const std::string& params);

}  // namespace oxa
