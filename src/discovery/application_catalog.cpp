/*
 * Keeps the discovered applications in one list behind a mutex, with each public method passing
 * its work to locked as a step. locked marks the catalogue broken when a step throws, and nothing
 * clears that mark. recorded_ tells a list that was never filled from one that was filled with
 * nothing.
 */
#include "discovery/application_catalog.h"

#include <algorithm>
#include <unordered_set>

namespace quillmar::discovery {
namespace {

constexpr const char* kUnavailable = "Application catalog unavailable";

}  // namespace

template <class T, class Step>
Result<T> ApplicationCatalog::locked(Step step) {
  std::lock_guard lock(mutex_);
  if (broken_) return Error{kUnavailable};
  try {
    // An Error returned by a step, such as an unknown id, passes through and does not break the
    // catalogue; only an exception does.
    return step();
  } catch (...) {
    broken_ = true;  // the list may be half-written; nobody may trust it again
    return Error{kUnavailable};
  }
}

Status ApplicationCatalog::replace(std::vector<InstalledApplication> applications) {
  return locked<void>([&]() -> Status {
    applications_ = std::move(applications);
    recorded_ = true;
    return {};
  });
}

Status ApplicationCatalog::add_missing(const std::vector<InstalledApplication>& applications) {
  return locked<void>([&]() -> Status {
    auto& list = applications_;
    std::unordered_set<std::string> ids;
    for (const auto& application : list) ids.insert(application.id);
    for (const auto& application : applications) {
      // insert reports false for a known id, so the entry already listed is kept and repeats
      // within `applications` are dropped too.
      if (ids.insert(application.id).second) list.push_back(application);
    }
    recorded_ = true;
    return {};
  });
}

Result<std::string> ApplicationCatalog::path_of(const std::string& id) {
  return locked<std::string>([&]() -> Result<std::string> {
    const auto found = std::find_if(applications_.begin(), applications_.end(),
                                    [&](const auto& application) { return application.id == id; });
    if (found == applications_.end()) return Error{"Application is not in the discovered catalog"};
    return found->path;
  });
}

Result<std::optional<std::vector<InstalledApplication>>> ApplicationCatalog::snapshot() {
  using Snapshot = std::optional<std::vector<InstalledApplication>>;
  return locked<Snapshot>([&]() -> Result<Snapshot> {
    // An empty optional means no discovery has recorded anything yet; an empty list means one did
    // and found none.
    if (!recorded_) return Snapshot();
    return Snapshot(applications_);
  });
}

}  // namespace quillmar::discovery
