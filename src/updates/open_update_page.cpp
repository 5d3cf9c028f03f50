#include "updates/open_update_page.h"

namespace quillmar::updates {

std::optional<UpdatePage> read_update_page(std::string_view page) {
  if (page == "download") return UpdatePage::kDownload;
  if (page == "notes") return UpdatePage::kChangelog;
  return std::nullopt;
}

std::string update_page_address(std::string_view website, UpdatePage page) {
  return std::string(website) + (page == UpdatePage::kDownload ? "/download" : "/changelog");
}

Status open_update_page(const OpenUpdatePageParams& params, std::string_view website,
                        PageOpener& opener) {
  const auto chosen = read_update_page(params.page);
  if (!chosen) return Error{"Invalid update page"};
  // The system's own description names the handler that failed; the user is told the outcome.
  if (!opener.open(update_page_address(website, *chosen)).ok()) {
    return Error{"Cannot open the update page"};
  }
  return {};
}

}  // namespace quillmar::updates
