// The date text against two baselines on the same day numbers: strftime with
// "%d.%m.%Y" and a fixed formatter (civil-from-days and std::to_chars), the
// floor for any formatter that reads a layout. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/decoder.h"
#include "decode/short_date.h"

namespace {

using zelvora::DayNumber;

constexpr std::size_t kSampleCount = 4096;  // a power of two

// Ten-digit codes with random digits, and the day numbers they stand for.
struct Samples {
  std::vector<std::string> codes;
  std::vector<DayNumber> days;
};

const Samples& TheSamples() {
  static const Samples samples = [] {
    Samples s;
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> digit(0, 9);
    for (std::size_t i = 0; i < kSampleCount; ++i) {
      std::string code;
      for (int j = 0; j < 10; ++j)
        code += static_cast<char>('0' + digit(random));
      s.days.push_back(std::stoi(code.substr(0, 5)) + 1);
      s.codes.push_back(std::move(code));
    }
    return s;
  }();
  return samples;
}

zelvora::DateSettings DottedSettings() {
  zelvora::DateSettings settings;
  settings.ShortDateLayout = "dd.MM.yyyy";
  settings.DateSeparatorChar = '.';
  return settings;
}

// The fixed formatter's own day-number conversion, so the floor shares no
// code with what it measures.
struct Civil {
  int year;
  unsigned month;
  unsigned day;
};
Civil CivilFromDayNumber(DayNumber day) {
  const int z = day + 693899;  // days from 1 March of the year 0
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

char* TwoDigits(char* out, unsigned value) {
  *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

std::string FixedFormat(DayNumber day) {
  const Civil date = CivilFromDayNumber(day);
  std::array<char, 16> text{};
  char* out = TwoDigits(text.data(), date.day);
  *out++ = '.';
  out = TwoDigits(out, date.month);
  *out++ = '.';
  out = std::to_chars(out, text.data() + text.size(), date.year).ptr;
  return std::string(text.data(), out);
}

std::string StrftimeFormat(DayNumber day) {
  const Civil date = CivilFromDayNumber(day);
  std::tm filled{};
  filled.tm_year = date.year - 1900;
  filled.tm_mon = static_cast<int>(date.month) - 1;
  filled.tm_mday = static_cast<int>(date.day);
  std::array<char, 32> text{};
  const std::size_t size =
      std::strftime(text.data(), text.size(), "%d.%m.%Y", &filled);
  return std::string(text.data(), size);
}

// Nine short runs each, interleaved with the others' (see main), reported by
// their fastest: on a busy machine the fastest run is the one least
// disturbed, and the ratios should not depend on one unlucky run.
void Repeated(benchmark::internal::Benchmark* benchmark) {
  benchmark->MinTime(0.1)->Repetitions(9)->ReportAggregatesOnly(true);
  benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
  });
}

void BM_FixedFormatter(benchmark::State& state) {
  const auto& days = TheSamples().days;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FixedFormat(days[i++ & (kSampleCount - 1)]));
  }
}
BENCHMARK(BM_FixedFormatter)->Apply(Repeated);

void BM_Strftime(benchmark::State& state) {
  const auto& days = TheSamples().days;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrftimeFormat(days[i++ & (kSampleCount - 1)]));
  }
}
BENCHMARK(BM_Strftime)->Apply(Repeated);

void BM_FormatShortDate(benchmark::State& state) {
  const zelvora::DateSettings settings = DottedSettings();
  const auto& days = TheSamples().days;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zelvora::FormatShortDate(settings, days[i++ & (kSampleCount - 1)]));
  }
}
BENCHMARK(BM_FormatShortDate)->Apply(Repeated);

void BM_DecodeCode(benchmark::State& state) {
  const zelvora::DateSettings settings = DottedSettings();
  const auto& codes = TheSamples().codes;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& code = codes[i++ & (kSampleCount - 1)];
    benchmark::DoNotOptimize(zelvora::DecodeBirthDate(settings, code));
    benchmark::DoNotOptimize(zelvora::DecodeSex(code));
  }
}
BENCHMARK(BM_DecodeCode)->Apply(Repeated);

// Prints as usual and keeps each benchmark's fastest time per iteration (or
// its only run's time, when run once from the command line).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool fastest =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      const bool single = run.run_type == Run::RT_Iteration &&
                          nanoseconds_.count(run.run_name.function_name) == 0;
      if ((fastest || single) && !run.error_occurred) {
        nanoseconds_[run.run_name.function_name] =
            run.GetAdjustedCPUTime() *
            benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
            benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }

  void PrintRatios() const {
    auto time = [&](const char* name) {
      const auto found = nanoseconds_.find(name);
      return found == nanoseconds_.end() ? 0.0 : found->second;
    };
    const double floor = time("BM_FixedFormatter");
    const double strftime_time = time("BM_Strftime");
    const double format = time("BM_FormatShortDate");
    const double decode = time("BM_DecodeCode");
    if (floor <= 0 || strftime_time <= 0 || format <= 0 || decode <= 0) {
      std::printf("\nratios: not every benchmark ran\n");
      return;
    }
    std::printf("\nratios (fastest CPU time per date text):\n");
    std::printf("  FormatShortDate / strftime         %6.2f  (goal <= 1)\n",
                format / strftime_time);
    std::printf("  FormatShortDate / fixed formatter  %6.2f  (goal <= 3)\n",
                format / floor);
    std::printf("  whole decode / fixed formatter     %6.2f  (goal <= 4)\n",
                decode / floor);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // By default the repetitions of all benchmarks are interleaved, so that a
  // change in the machine's load touches the baselines as much as the rest.
  // Options on the command line come later and win.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int arg_count = static_cast<int>(args.size());
  benchmark::Initialize(&arg_count, args.data());
  if (benchmark::ReportUnrecognizedArguments(arg_count, args.data())) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
