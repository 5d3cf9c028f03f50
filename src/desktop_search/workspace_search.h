// The desktop's search over the library (the list_workspaces result): a workspace is found when
// every search term is part of its name, of one of its websites or of one of its folders, case
// ignored. Results keep library order, as the window lists them. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"

namespace quillmar::desktop_search {

// The terms of a one-line query (KRunner sends the whole line): its words split at white space.
std::vector<std::string> query_terms(std::string_view query);

// The ids of the workspaces every term matches, in library order; none for no terms.
std::vector<std::string> find_workspaces(const Json& library,
                                         const std::vector<std::string>& terms);

// A narrowed search: those of `previous` that still match, in library order.
std::vector<std::string> narrow_workspaces(const Json& library,
                                           const std::vector<std::string>& previous,
                                           const std::vector<std::string>& terms);

// What a result shows: the workspace's name and a line of its counts.
struct ResultMeta {
  std::string id;
  std::string name;
  std::string description;
};

// The metas of the named workspaces that are in the library, in the order asked for (ids that
// are gone are left out).
std::vector<ResultMeta> result_metas(const Json& library, const std::vector<std::string>& ids);

}  // namespace quillmar::desktop_search
