// The call token: a random secret of one run, placed in the bootstrap script and carried by every
// call the page makes. Only a call with the token is answered, so a subframe or a script that went
// around the bootstrap gets no answer. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace quillmar::shell {

// A new token from the system's random source: 32 lower-case hexadecimal digits. Throws
// std::runtime_error when the system gives no random bytes.
std::string new_call_token();

// Whether `given` is `expected`, compared without stopping at the first difference, so that the
// time taken tells nothing of the token.
bool is_call_token(std::string_view given, std::string_view expected);

}  // namespace quillmar::shell
