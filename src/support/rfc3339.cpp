/*
 * Checks a date-time in one pass from left to right: a cursor over the text consumes the date, the
 * time and the zone in turn, and the first piece that does not fit ends the check with false.
 * Ranges are tested once the digits are read. The text passes only when nothing is left after the
 * zone.
 */
#include "support/rfc3339.h"

#include <cstddef>

namespace quillmar::rfc3339 {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Reads exactly `digits` decimal digits into `value`.
  bool number(std::size_t digits, int& value) {
    if (pos_ + digits > text_.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    // The cursor moves only once all the digits are read; after a failure value may hold part of a
    // number.
    pos_ += digits;
    return true;
  }
  bool literal(char expected) { return one_of(expected, expected); }
  // RFC 3339 allows the lower-case forms of the letters T and Z.
  bool one_of(char a, char b) {
    if (pos_ >= text_.size() || (text_[pos_] != a && text_[pos_] != b)) return false;
    ++pos_;
    return true;
  }
  // No point means no fraction, which succeeds and consumes nothing. A point needs at least one
  // digit after it.
  bool fraction() {
    if (!literal('.')) return true;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }
  bool at_end() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By this rule 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool offset(Scanner& in) {
  if (in.one_of('Z', 'z')) return true;
  int hours = 0;
  int minutes = 0;
  return in.one_of('+', '-') && in.number(2, hours) && in.literal(':') && in.number(2, minutes) &&
         hours <= 23 && minutes <= 59;
}

}  // namespace

bool is_date_time(std::string_view text) {
  Scanner in(text);
  int year, month, day, hour, minute, second;
  if (!(in.number(4, year) && in.literal('-') && in.number(2, month) && in.literal('-') &&
        in.number(2, day))) {
    return false;
  }
  // The month is tested first because days_in_month indexes its table with month - 1.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
  if (!(in.one_of('T', 't') && in.number(2, hour) && in.literal(':') && in.number(2, minute) &&
        in.literal(':') && in.number(2, second) && in.fraction())) {
    return false;
  }
  // Second 60 is a leap second, which RFC 3339 permits.
  if (hour > 23 || minute > 59 || second > 60) return false;
  return offset(in) && in.at_end();
}

}  // namespace quillmar::rfc3339
