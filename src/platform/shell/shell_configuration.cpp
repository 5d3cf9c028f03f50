/*
 * Fills in the parts of the configuration that depend on the build and on where the page comes
 * from, leaving the rest at the struct's defaults.
 */
#include "platform/shell/shell_configuration.h"

#include "platform/shell/embedded_assets.h"
#include "support/build_info.h"

namespace quillmar::shell {

Result<ShellConfiguration> build_configuration(bool dev_server) {
  ShellConfiguration configuration;
  configuration.version = build_info::kVersion;
  configuration.dev_server = dev_server;
  configuration.content_security_policy = content_security_policy();
  if (dev_server) {
    configuration.page_origin = kDevServerOrigin;
    configuration.page_url = std::string(kDevServerOrigin) + "/";
  } else {
    // Checked only on this branch: with the development server the page is not read from the
    // embedded files, so a missing index.html does not matter there.
    if (!find_embedded_file("/index.html")) {
      return Error{
          "The program was built without its user interface (index.html is not embedded)."};
    }
    configuration.page_origin = kPageOrigin;
    configuration.page_url = std::string(kPageOrigin) + "/index.html";
  }
  return configuration;
}

}  // namespace quillmar::shell
