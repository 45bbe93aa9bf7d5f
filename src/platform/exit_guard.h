// Ending the process from a signal handler without cutting a file write short.
#pragma once

namespace oxa {

// Marks a file being written for its lifetime (saves and settings). A forced end of the
// process waits for the last such write to finish.
class FileWriteGuard {
 public:
  FileWriteGuard();
  ~FileWriteGuard();
  FileWriteGuard(const FileWriteGuard&) = delete;
  FileWriteGuard& operator=(const FileWriteGuard&) = delete;
};

// Ends the process with `status` at once, or, while a FileWriteGuard lives, as soon as the
// last one ends. Safe to call from a signal handler of the main thread.
void ForceExit(int status);

}  // namespace oxa
