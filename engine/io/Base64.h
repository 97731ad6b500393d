// Base64 text of byte strings: the standard alphabet with padding, no line breaks
// (OpenSSL libcrypto).
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // False when the text is not whole, padded standard Base64 (a torn or edited text).
  static bool Decode(std::string_view text, std::string& bytes);
};

}  // namespace engine
