/*
 * Makes the token that a page's calls must carry and compares a given one with it.
 */
#include "platform/shell/call_token.h"

#include <sys/random.h>

#include <array>
#include <stdexcept>

#include "support/hex.h"

namespace quillmar::shell {

std::string new_call_token() {
  std::array<unsigned char, 16> bytes{};
  // An error (-1) and a short read are both refused, so a token never rests on partly filled
  // bytes.
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("The system gave no random bytes for the page's call token.");
  return hex::encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool is_call_token(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  // Collects differing bits from all positions; one mismatch anywhere leaves it nonzero.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

}  // namespace quillmar::shell
