/*
 * Declares the command-line options and turns their parsed values into ShellOptions.
 */
#include "platform/shell/shell_options.h"

#include "platform/linux/glib_handles.h"

namespace quillmar::shell {

void declare_shell_options(GApplication* application) {
  // The entries have no target variable, so GApplication puts the parsed values into the
  // dictionary that read_shell_options() receives. The all-null row ends the list.
  const GOptionEntry options[] = {
      {"screenshot", 0, 0, G_OPTION_ARG_FILENAME, nullptr,
       "Write a PNG of the window's page to FILE once the workspace list has loaded, then exit",
       "FILE"},
      {"automation", 0, 0, G_OPTION_ARG_NONE, nullptr, "Allow WebDriver to control the window",
       nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  g_application_add_main_option_entries(application, options);
}

ShellOptions read_shell_options(GVariantDict* options) {
  ShellOptions read;
  read.automation = g_variant_dict_contains(options, "automation");
  gchar* raw_path = nullptr;
  // A filename option is stored as bytes, not as a string, and "^ay" returns a newly allocated
  // copy, which the handle below frees.
  if (g_variant_dict_lookup(options, "screenshot", "^ay", &raw_path)) {
    const platform::GCharHandle path(raw_path);
    read.screenshot_path = path.get();
  }
  return read;
}

}  // namespace quillmar::shell
