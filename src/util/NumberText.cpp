/*
 * Parses signed decimal or hexadecimal integers with a fallback default, strips bytes up to 0x20
 * from both ends of a view, and formats unsigned values with leading zeros in decimal or
 * upper-case hexadecimal. The three functions share no state; only the hex-digit helper is private
 * to this file.
 */
#include "util/NumberText.h"

#include <algorithm>
#include <charconv>

#include <limits>

namespace lumaplot {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int32_t ReadNumber(std::string_view text, int32_t def) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return def;

  size_t hexStart = std::string_view::npos;
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
    hexStart = i + 1;
  } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexStart = i + 2;
  }

  if (hexStart != std::string_view::npos) {
    const size_t digits = text.size() - hexStart;
    // A bare prefix such as "$" has 0 digits, and more than 8 digits cannot fit 32 bits, so both
    // give def rather than a truncated value.
    if (digits == 0 || digits > 8) return def;
    uint32_t value = 0;
    for (size_t k = hexStart; k < text.size(); ++k) {
      const int d = HexDigit(text[k]);
      if (d < 0) return def;
      value = (value << 4) | static_cast<uint32_t>(d);
    }
    // The negation is done on the unsigned pattern, so "-$1" gives 0xFFFFFFFF and then -1 with no
    // signed overflow.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
  }

  int64_t value = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return def;
    value = value * 10 + (text[k] - '0');
    // One past INT32_MAX is let through so "-2147483648" can be read. Checking after each digit
    // keeps the 64-bit sum from overflowing on long input.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return def;
  }
  if (negative) value = -value;
  // After the sign is applied, 2147483648 without '-' is refused here, while with '-' it is
  // exactly INT32_MIN.
  if (value > std::numeric_limits<int32_t>::max()) return def;
  return static_cast<int32_t>(value);
}

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  return text;
}

std::string ZeroPadded(unsigned value, int width, int base) {
  char digits[16];
  const auto [end, status] = std::to_chars(digits, digits + sizeof digits, value, base);
  // The zeros come only from the shortfall: value 5 at width 3 gives "00" and then "5". A value
  // longer than width is not cut.
  std::string text(static_cast<size_t>(std::max(0, width - static_cast<int>(end - digits))), '0');
  for (const char* c = digits; c < end; ++c) {
    text += static_cast<char>(*c >= 'a' && *c <= 'f' ? *c - 'a' + 'A' : *c);
  }
  return text;
}

}  // namespace lumaplot
