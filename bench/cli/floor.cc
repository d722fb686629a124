// The floor of the zelvora-cli benchmark: the least work that gives the same
// csv output for a file of ten-digit codes, written by hand. Reads lines,
// checks ten digits and the check digit, turns the day count into a date
// (civil from days), and writes code, valid, status, ISO date, sex and age
// with std::to_chars into an output buffer. Knows nothing else: no
// wrappers, no other statuses than valid, check-digit and not-digits.
//   usage: floor REFERENCE_YEAR REFERENCE_MONTH REFERENCE_DAY < codes > out
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct Date {
  int year, month, day;
};

// Days since 1970-01-01 to a proleptic Gregorian date.
Date CivilFromDays(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int y = static_cast<int>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), static_cast<int>(m), static_cast<int>(d)};
}

char out[kChunk + 256];
std::size_t out_size = 0;

void Flush() {
  std::size_t done = 0;
  while (done < out_size) {
    const ssize_t n = ::write(1, out + done, out_size - done);
    if (n <= 0) std::exit(2);
    done += static_cast<std::size_t>(n);
  }
  out_size = 0;
}

void Put(const char* text, std::size_t size) {
  std::memcpy(out + out_size, text, size);
  out_size += size;
}

void Line(const char* line, std::size_t size, const Date& on) {
  if (out_size > kChunk) Flush();
  static constexpr int kWeights[9] = {-1, 5, 7, 9, 4, 6, 10, 5, 7};
  bool digits = size == 10;
  for (std::size_t i = 0; digits && i < 10; ++i) {
    digits = line[i] >= '0' && line[i] <= '9';
  }
  Put(line, size < 64 ? size : 64);
  if (!digits) {
    Put(",false,not-digits,,,\n", 21);
    return;
  }
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += kWeights[i] * (line[i] - '0');
  const int check = ((sum % 11) + 11) % 11 % 10;
  const bool valid = check == line[9] - '0';
  if (valid) {
    Put(",true,valid,", 12);
  } else {
    Put(",false,check-digit,", 19);
  }
  int count = 0;
  for (int i = 0; i < 5; ++i) count = count * 10 + (line[i] - '0');
  // Day count 1 is 1 January 1900, 25568 days before 1 January 1970.
  const Date birth = CivilFromDays(count - 25568);
  char* p = out + out_size;
  p = std::to_chars(p, p + 4, birth.year).ptr;
  *p++ = '-';
  *p++ = static_cast<char>('0' + birth.month / 10);
  *p++ = static_cast<char>('0' + birth.month % 10);
  *p++ = '-';
  *p++ = static_cast<char>('0' + birth.day / 10);
  *p++ = static_cast<char>('0' + birth.day % 10);
  out_size = static_cast<std::size_t>(p - out);
  if ((line[8] - '0') % 2 != 0) {
    Put(",male,", 6);
  } else {
    Put(",female,", 8);
  }
  const int age = on.year - birth.year -
                  (on.month < birth.month ||
                   (on.month == birth.month && on.day < birth.day));
  p = out + out_size;
  p = std::to_chars(p, p + 8, age).ptr;
  *p++ = '\n';
  out_size = static_cast<std::size_t>(p - out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const Date on{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
  static char in[kChunk];
  std::size_t held = 0;
  Put("code,valid,status,birth_date,sex,age\n", 37);
  for (;;) {
    const ssize_t got = ::read(0, in + held, kChunk - held);
    if (got <= 0) break;
    const std::size_t size = held + static_cast<std::size_t>(got);
    std::size_t start = 0;
    while (const void* nl = std::memchr(in + start, '\n', size - start)) {
      const std::size_t end =
          static_cast<std::size_t>(static_cast<const char*>(nl) - in);
      std::size_t length = end - start;
      if (length > 0 && in[end - 1] == '\r') --length;
      Line(in + start, length, on);
      start = end + 1;
    }
    held = size - start;
    if (held == kChunk) held = 0;  // a line too long for the floor: dropped
    std::memmove(in, in + start, held);
  }
  if (held > 0) Line(in, held, on);
  Flush();
  return 0;
}
