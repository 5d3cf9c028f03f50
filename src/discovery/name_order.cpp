/*
 * Sorts application lists by lower-cased name, with the path as an optional second key. Both
 * orders go through one helper that computes the keys, sorts them with their indexes and then
 * rearranges the list.
 */
#include "discovery/name_order.h"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "support/unique_handle.h"

namespace quillmar::discovery {
namespace {

using GText = UniqueHandle<gchar, g_free>;

// Sorts by a key computed once per entry rather than once per comparison.
template <class Key>
void sort_by(std::vector<InstalledApplication>& applications, Key key) {
  using KeyType = decltype(key(applications.front()));
  std::vector<std::pair<KeyType, std::size_t>> keyed;
  keyed.reserve(applications.size());
  for (std::size_t i = 0; i < applications.size(); ++i) keyed.emplace_back(key(applications[i]), i);
  // Only the key is compared, not the index; stability is what keeps equal keys in their old
  // order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<InstalledApplication> sorted;
  sorted.reserve(applications.size());
  // Each index occurs once, so no application is moved from twice.
  for (const auto& [unused, index] : keyed) sorted.push_back(std::move(applications[index]));
  applications = std::move(sorted);
}

}  // namespace

std::string lower_case(std::string_view text) {
  // The length is passed because a string_view need not end in a null byte.
  const GText lowered(g_utf8_strdown(text.data(), static_cast<gssize>(text.size())));
  return lowered ? std::string(lowered.get()) : std::string(text);
}

void sort_by_name(std::vector<InstalledApplication>& applications) {
  if (applications.empty()) return;
  sort_by(applications, [](const InstalledApplication& a) { return lower_case(a.name); });
}

void sort_by_name_and_path(std::vector<InstalledApplication>& applications) {
  if (applications.empty()) return;
  sort_by(applications, [](const InstalledApplication& a) {
    // Pairs compare the name first: "Files" at /a comes before "files" at /b, decided by path.
    return std::pair<std::string, std::string>(lower_case(a.name), a.path);
  });
}

}  // namespace quillmar::discovery
