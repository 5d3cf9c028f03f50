/*
 * Lowers both the search terms and a workspace's name, website addresses and folder paths, then
 * looks for each term as a plain substring. query_terms cuts a typed line into terms,
 * find_workspaces and narrow_workspaces turn terms into ids, and result_metas turns ids into
 * display lines. Both searches go through lowered, matches and ids_where. A field that is absent
 * or of another type reads as empty, so it does not stop a search.
 */
#include "desktop_search/workspace_search.h"

#include <algorithm>

#include "cli/texts.h"
#include "support/text.h"
#include "support/utf8.h"

namespace quillmar::desktop_search {
namespace {

std::string member(const Json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Returns a reference into `workspace` or to one shared empty array, so nothing is copied;
// `workspace` must outlive the result.
const Json& list_of(const Json& workspace, const char* key) {
  static const Json kNone = Json::array();
  const auto found = workspace.find(key);
  return found != workspace.end() && found->is_array() ? *found : kNone;
}

// The lower-cased texts a search looks in.
std::vector<std::string> searchable_texts(const Json& workspace) {
  std::vector<std::string> texts{text::lower_case(member(workspace, "name"))};
  for (const auto& website : list_of(workspace, "websites"))
    texts.push_back(text::lower_case(member(website, "url")));
  for (const auto& folder : list_of(workspace, "folders"))
    texts.push_back(text::lower_case(member(folder, "path")));
  return texts;
}

// The texts are gathered once per workspace, and each term may be met by a different one of them.
bool matches(const Json& workspace, const std::vector<std::string>& lowered_terms) {
  const auto texts = searchable_texts(workspace);
  return std::ranges::all_of(lowered_terms, [&](const std::string& term) {
    return std::ranges::any_of(
        texts, [&](const std::string& t) { return t.find(term) != std::string::npos; });
  });
}

std::vector<std::string> lowered(const std::vector<std::string>& terms) {
  std::vector<std::string> out;
  for (const auto& term : terms) {
    const auto trimmed = text::trim_white_space(term);
    // A blank term is dropped, because an empty string is a substring of every text and would
    // match everything.
    if (!trimmed.empty()) out.push_back(text::lower_case(trimmed));
  }
  return out;
}

// Walks the library and not a list of ids, which is what gives both searches their library order.
template <class Keep>
std::vector<std::string> ids_where(const Json& library, Keep keep) {
  std::vector<std::string> ids;
  if (!library.is_array()) return ids;
  for (const auto& workspace : library) {
    if (keep(workspace)) ids.push_back(member(workspace, "id"));
  }
  return ids;
}

}  // namespace

std::vector<std::string> query_terms(std::string_view query) {
  std::vector<std::string> terms;
  std::string word;
  for (utf8::Decoder decoder(query); !decoder.done(); decoder.next()) {
    const auto bytes = query.substr(decoder.offset(), decoder.length());
    // Bytes that do not decode stay in the word as they are; only a validly decoded white-space
    // character ends it.
    if (decoder.valid() && text::is_unicode_white_space(decoder.scalar())) {
      if (!word.empty()) terms.push_back(std::exchange(word, {}));
    } else {
      word += bytes;
    }
  }
  if (!word.empty()) terms.push_back(word);
  return terms;
}

std::vector<std::string> find_workspaces(const Json& library,
                                         const std::vector<std::string>& terms) {
  const auto wanted = lowered(terms);
  // all_of over no terms is true, so without this check an empty search would find the whole
  // library.
  if (wanted.empty()) return {};
  return ids_where(library, [&](const Json& workspace) { return matches(workspace, wanted); });
}

std::vector<std::string> narrow_workspaces(const Json& library,
                                           const std::vector<std::string>& previous,
                                           const std::vector<std::string>& terms) {
  const auto wanted = lowered(terms);
  if (wanted.empty()) return {};
  return ids_where(library, [&](const Json& workspace) {
    // `previous` serves only as a set here: its order is ignored, and the cheaper id test runs
    // before the texts are built.
    return std::ranges::find(previous, member(workspace, "id")) != previous.end() &&
           matches(workspace, wanted);
  });
}

std::vector<ResultMeta> result_metas(const Json& library, const std::vector<std::string>& ids) {
  std::vector<ResultMeta> metas;
  if (!library.is_array()) return metas;
  // The ids drive this loop, so an id given twice yields two metas.
  for (const auto& id : ids) {
    const auto found = std::ranges::find_if(
        library, [&](const Json& workspace) { return member(workspace, "id") == id; });
    if (found == library.end()) continue;
    metas.push_back({id, cli::texts::single_line(member(*found, "name")),
                     cli::texts::resource_counts(list_of(*found, "applications").size(),
                                                 list_of(*found, "websites").size(),
                                                 list_of(*found, "folders").size())});
  }
  return metas;
}

}  // namespace quillmar::desktop_search
