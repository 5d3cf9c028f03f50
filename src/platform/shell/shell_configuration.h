// The configuration the program starts from, compiled into it: identity, the one window, the
// page's content security policy and where the page comes from. Nothing here changes at run time.
#pragma once

#include <string>
#include <vector>

#include "support/result.h"

namespace quillmar::shell {

// Scheme and host from which the embedded front end is served; the page's origin.
inline constexpr char kPageScheme[] = "quillmar-app";
inline constexpr char kPageOrigin[] = "quillmar-app://localhost";
// The UI's development server, loaded instead of the embedded files in a development build.
inline constexpr char kDevServerOrigin[] = "http://localhost:1420";
// Host names our shell gives its local-file protocol and its IPC endpoint (named by the policy).
inline constexpr char kAssetHostAddress[] = "http://asset.localhost";
inline constexpr char kIpcHostAddress[] = "http://ipc.localhost";

struct WindowSettings {
  std::string label = "main";
  std::string title = "Quillmar";
  int width = 1180;
  int height = 760;
  int min_width = 800;
  int min_height = 580;
  std::string background = "#171715";
  bool resizable = true;
  bool decorated = true;
  bool visible = true;
  bool focused = true;
};

// The application ID: the session bus name of the running instance and the desktop entry's name.
inline constexpr char kApplicationIdentifier[] = "app.quillmar.desktop";
// The scheme of the links that open or reach the program (share links, searches).
inline constexpr char kLinkScheme[] = "quillmar";

struct ShellConfiguration {
  std::string product_name = "Quillmar";
  std::string version;
  std::string identifier = kApplicationIdentifier;
  std::string package_name = "quillmar";
  std::string description = "Quillmar workspace launcher";
  WindowSettings window;
  std::vector<std::string> deep_link_schemes = {"quillmar"};
  std::vector<std::string> preload = {"sqlite:quillmar.db"};
  bool dev_server = false;
  // Where the window's page is loaded from and the origin the IPC accepts calls from.
  std::string page_url;
  std::string page_origin;
  std::string content_security_policy;
};

// The four directives of the page's policy, in order, separated by "; ". The text comes from
// content_security_policy.txt, which the page's browser tests serve as well.
std::string content_security_policy();

// Builds the configuration for this build. Fails when the program was built without a usable
// front end (no index.html embedded) or with an identity the desktop cannot use.
[[nodiscard]] Result<ShellConfiguration> build_configuration(bool dev_server);

}  // namespace quillmar::shell
