// ApplicationCatalog: the applications discovery found in this process, shared by the discovery
// commands (writers) and the icon command (reader). Thread-safe; its lock is held only while the
// list is replaced, extended or searched. A writer that fails half-way (out of memory) leaves the
// catalogue broken, and every later use answers "Application catalog unavailable".
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "discovery/installed_application.h"
#include "support/result.h"

namespace quillmar::discovery {

class ApplicationCatalog {
 public:
  // Replaces the whole list.
  [[nodiscard]] Status replace(std::vector<InstalledApplication> applications);
  // Appends the applications whose `id` is not in the list yet.
  [[nodiscard]] Status add_missing(const std::vector<InstalledApplication>& applications);
  // The path of the first application with exactly this `id`.
  [[nodiscard]] Result<std::string> path_of(const std::string& id);
  // A copy of the list; nothing before the first replace or add_missing.
  [[nodiscard]] Result<std::optional<std::vector<InstalledApplication>>> snapshot();

 private:
  template <class T, class Step>
  Result<T> locked(Step step);

  std::mutex mutex_;
  bool broken_ = false;
  bool recorded_ = false;
  std::vector<InstalledApplication> applications_;
};

}  // namespace quillmar::discovery
