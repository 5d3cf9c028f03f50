// The program's entry points turn a failure that nothing below expected (memory exhausted, a
// library's exception) into the program's own error line and a failed exit, never an abort.
#pragma once

#include <exception>
#include <iostream>
#include <new>

namespace quillmar::app {

template <class Body>
int reporting_stray_failures(Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::cerr << "error while running Quillmar: there is not enough memory\n";
  } catch (const std::exception& error) {
    std::cerr << "error while running Quillmar: " << error.what() << '\n';
  } catch (...) {
    std::cerr << "error while running Quillmar: an unexpected failure\n";
  }
  return 1;
}

}  // namespace quillmar::app
