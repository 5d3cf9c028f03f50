// The command `open_update_page`: opens one of the maker's pages that the update part offers in
// the user's browser, through the system's opener for web addresses. Runs on the thread that
// delivers the call; the opener must not wait for the page to load.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/result.h"

namespace quillmar::updates {

enum class UpdatePage { kDownload, kChangelog };

// "download" and "notes", exactly as written; nothing else.
std::optional<UpdatePage> read_update_page(std::string_view page);

// The page's full address under the website's base address (which has no trailing slash).
std::string update_page_address(std::string_view website, UpdatePage page);

// The system's opener for web addresses, as `open_update_page` needs it. The desktop hands in the
// shell's opener; headless runs use the program's command-line opener; tests record the calls.
class PageOpener {
 public:
  virtual ~PageOpener() = default;
  // Asks the system to open `address` with the user's default handler; fails when it refuses.
  [[nodiscard]] virtual Status open(const std::string& address) = 0;
};

struct OpenUpdatePageParams {
  std::string page;  // "download" or "notes"
};

// Opens the page named by `params.page` under `website`. Fails with "Invalid update page" for any
// other name and with "Cannot open the update page" when the system refuses.
[[nodiscard]] Status open_update_page(const OpenUpdatePageParams& params, std::string_view website,
                                      PageOpener& opener);

}  // namespace quillmar::updates
