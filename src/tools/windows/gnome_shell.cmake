# quillmar-windows' GNOME Shell part: a GIO D-Bus client of the Quillmar Windows extension, which
# is installed with the program and serves only it.
pkg_check_modules(GIO_WINDOWS REQUIRED IMPORTED_TARGET gio-2.0)

quillmar_module(quillmar_windows_gnome_shell
  SOURCES gnome_shell_replies.cpp gnome_shell_window_system.cpp
  DEPS quillmar_windows_records PkgConfig::GIO_WINDOWS)
target_link_libraries(quillmar-windows PRIVATE quillmar_windows_gnome_shell)

quillmar_test(gnome_shell_replies_test
  SOURCES gnome_shell_replies_test.cpp
  DEPS quillmar_windows_gnome_shell)

add_subdirectory(gnome_shell_extension)
