// The quillmar executable: `quillmar invoke ...` runs one command headless; anything else starts
// the desktop application.
#include <string_view>

#include "app/invoke.h"
#include "app/run.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "invoke") {
    return quillmar::app::run_invoke(argc, argv);
  }
  return quillmar::app::run(argc, argv);
}
