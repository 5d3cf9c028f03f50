// UniqueHandle: sole owner of a C library resource, released by its library's own free function.
// Each wrapper declares one alias per resource type, so business code never frees by hand.
#pragma once

#include <memory>

namespace quillmar {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* handle) const {
    if (handle != nullptr) Free(handle);
  }
};

template <class T, auto Free>
using UniqueHandle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace quillmar
