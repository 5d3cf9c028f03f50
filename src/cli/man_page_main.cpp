// Writes quillmar(1) to standard output; the build turns it into the installed manual page.
#include <iostream>

#include "cli/man_page.h"

int main() {
  std::cout << quillmar::cli::man_page();
  return std::cout.good() ? 0 : 1;
}
