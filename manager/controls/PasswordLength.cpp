#include "manager/controls/PasswordLength.h"

namespace {

// Counts characters, not bytes: a password of accented letters is as long as it looks.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

bool CPasswordLength::IsTooShort(std::string_view password) {
  return CharacterCount(password) < static_cast<std::size_t>(kMinimum);
}

std::string CPasswordLength::TooShortText() {
  return "The password must have at least " + std::to_string(kMinimum) + " characters.";
}
