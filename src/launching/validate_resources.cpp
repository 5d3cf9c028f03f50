#include "launching/validate_resources.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "support/path_text.h"
#include "support/text.h"
#include "support/url.h"
#include "support/utf8.h"

namespace quillmar::launching {
namespace {

using workspace_access::Application;
using workspace_access::Folder;
using workspace_access::Website;

constexpr std::size_t kMaxResourcesOfEachKind = 30;
constexpr std::size_t kMaxNameBytes = 100;
constexpr std::size_t kMaxBundleIdBytes = 255;
constexpr std::size_t kMaxUrlBytes = 8192;
constexpr std::size_t kMaxBookmarkBytes = 131072;
constexpr std::size_t kMaxFolderPathBytes = 4096;
constexpr std::size_t kMaxArguments = 64;
constexpr std::size_t kMaxArgumentBytes = 4096;

// Not too long, not blank after trimming, no control character.
bool is_plain_text(std::string_view text, std::size_t max_bytes) {
  return text.size() <= max_bytes && !text::trim_white_space(text).empty() &&
         !text::has_control_character(text);
}

bool is_valid_name(std::string_view name) {
  return is_plain_text(name, kMaxNameBytes) && !name.starts_with('-') &&
         name.find('/') == std::string_view::npos;
}

bool is_valid_bundle_id(std::string_view id) {
  if (!is_plain_text(id, kMaxBundleIdBytes) || id.find('.') == std::string_view::npos) return false;
  for (const char c : id) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

bool has_extension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() + 1 && name.ends_with(extension) &&
         name[name.size() - extension.size() - 1] == '.';
}

// An absolute path to an application bundle (.app) or, on Linux, a desktop entry (.desktop).
bool is_valid_application_path(std::string_view path) {
  if (!path.starts_with('/')) return false;
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return has_extension(name, "app") || has_extension(name, "desktop");
}

bool is_valid_website(std::string_view text, const Url& url) {
  return is_plain_text(text, kMaxUrlBytes) && (url.scheme() == "http" || url.scheme() == "https") &&
         url.has_host() && !url.host().empty() && url.username().empty() && url.password().empty();
}

// Arguments reach the program exactly as written, so only what no command line can carry is
// refused: control characters other than tab (NUL among them).
Status validate_arguments(const Application& application) {
  if (application.arguments.size() > kMaxArguments) {
    return Error{"Use at most 64 arguments for " + application.name};
  }
  for (const auto& argument : application.arguments) {
    if (argument.size() > kMaxArgumentBytes) {
      return Error{"An argument for " + application.name + " is longer than 4096 bytes"};
    }
    for (utf8::Decoder decoder(argument); !decoder.done(); decoder.next()) {
      if (decoder.valid() && decoder.scalar() != U'\t' &&
          text::is_control_character(decoder.scalar())) {
        return Error{"An argument for " + application.name + " contains a control character"};
      }
    }
  }
  return {};
}

// The Open With application is named and found like an application entry with a path.
Status validate_open_with(const std::optional<workspace_access::OpenWith>& open_with,
                          std::string_view entry) {
  if (!open_with) return {};
  if (!is_valid_name(open_with->name) || !is_valid_application_path(open_with->path) ||
      (open_with->bundle_id && !is_valid_bundle_id(*open_with->bundle_id))) {
    return Error{"Invalid Open With application for " + std::string(entry)};
  }
  return {};
}

Status validate_folder(const Folder& folder) {
  if (folder.bookmark && folder.bookmark->size() > kMaxBookmarkBytes) {
    return Error{"Invalid folder bookmark"};
  }
  if (!is_plain_text(folder.path, kMaxFolderPathBytes) ||
      path_text::has_parent_component(folder.path)) {
    return Error{"Invalid folder path"};
  }
  const char* home = std::getenv("HOME");
  const auto path =
      path_text::expand_home(folder.path, home != nullptr && utf8::is_valid(home) ? home : nullptr);
  if (!path) return Error{"Home directory is unavailable"};
  if (!path->starts_with('/')) return Error{"Folder paths must be absolute or start with ~/"};
  return {};
}

}  // namespace

Status validate_resources(const std::vector<Application>& applications,
                          const std::vector<Website>& websites, const std::vector<Folder>& folders,
                          bool empty_allowed) {
  if (applications.size() > kMaxResourcesOfEachKind || websites.size() > kMaxResourcesOfEachKind ||
      folders.size() > kMaxResourcesOfEachKind) {
    return Error{"Use at most 30 resources of each kind"};
  }
  if (!empty_allowed && applications.empty() && websites.empty() && folders.empty()) {
    return Error{"Add a resource before launching"};
  }
  for (const auto& application : applications) {
    if (!is_valid_name(application.name)) return Error{"Invalid application name"};
    if (application.bundle_id && !is_valid_bundle_id(*application.bundle_id)) {
      return Error{"Invalid application bundle ID"};
    }
  }
  // Paths in a second pass, after every name and identifier.
  for (const auto& application : applications) {
    if (application.path && !is_valid_application_path(*application.path)) {
      return Error{"Invalid application bundle path."};
    }
  }
  for (const auto& application : applications) {
    if (auto checked = validate_arguments(application); !checked.ok()) return checked;
  }
  for (const auto& website : websites) {
    auto url = Url::parse(website.url);
    if (!url.ok()) return Error{"Invalid website URL"};
    if (!is_valid_website(website.url, *url)) {
      return Error{"Only HTTP/HTTPS URLs without credentials are supported"};
    }
    if (auto checked = validate_open_with(website.open_with, website.url); !checked.ok()) {
      return checked;
    }
  }
  for (const auto& folder : folders) {
    if (auto checked = validate_folder(folder); !checked.ok()) return checked;
    if (auto checked = validate_open_with(folder.open_with, folder.path); !checked.ok()) {
      return checked;
    }
  }
  return {};
}

}  // namespace quillmar::launching
