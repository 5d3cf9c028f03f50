#include "session/folder_request_arguments.h"

namespace quillmar::session {

Result<std::vector<folder_selection::FolderRequest>> read_folder_request_argument(
    const commands::Arguments& arguments, std::string_view command, std::string_view key) {
  auto requests = folder_selection::read_folder_requests(arguments.value(key));
  if (!requests.ok()) return Error{commands::argument_error(command, key, requests.error())};
  return requests;
}

}  // namespace quillmar::session
