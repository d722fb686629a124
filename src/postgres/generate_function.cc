// zelvora_generate: valid test codes as a set of rows, the same codes as
// zelvora-cli --generate gives for the same seed, birth days and sex.
#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>

#include "decode/code_generator.h"
#include "decode/code_verification.h"
#include "decode/tax_code.h"
#include "postgres/core_call.h"
#include "postgres/postgres_headers.h"
#include "postgres/sql_days.h"

extern "C" {
PG_FUNCTION_INFO_V1(zelvora_generate);
}

namespace zelvora::postgres {
namespace {

// Lives in the set's memory, which the server frees without a destructor.
static_assert(std::is_trivially_destructible_v<CodeGenerator>);

// The birth day of a date argument, or `otherwise` for NULL.
DayNumber BirthDayArgument(FunctionCallInfo fcinfo, int n, const char* name,
                           DayNumber otherwise) {
  if (PG_ARGISNULL(n)) return otherwise;
  const DateADT date = PG_GETARG_DATEADT(n);
  if (!SqlDateWithin(date, kFirstBirthDay, kLastBirthDay)) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("%s must be a day from 1899-12-31 to 2173-10-14, "
                           "the birth days a code can hold",
                           name)));
  }
  return DayOfSqlDate(date);
}

// What the arguments ask for, with zelvora-cli's defaults: birth days from
// the first a code can hold to today, either sex, a random seed.
GenerateRequest Request(FunctionCallInfo fcinfo) {
  GenerateRequest request;
  if (PG_ARGISNULL(0)) {
    ereport(ERROR, (errcode(ERRCODE_NULL_VALUE_NOT_ALLOWED),
                    errmsg("n, the number of codes, must not be NULL")));
  }
  const int32 count = PG_GETARG_INT32(0);
  if (count < 0) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("n, the number of codes, must be 0 or more, not %d",
                           count)));
  }
  request.count = static_cast<std::uint64_t>(count);
  const DateADT today = GetSQLCurrentDate();
  const DayNumber last_default =
      SqlDateWithin(today, kFirstBirthDay, kLastBirthDay) ? DayOfSqlDate(today)
      : today < SqlDateOfDay(kFirstBirthDay)              ? kFirstBirthDay
                                                          : kLastBirthDay;
  request.first_day = BirthDayArgument(fcinfo, 1, "born_from", kFirstBirthDay);
  request.last_day = BirthDayArgument(fcinfo, 2, "born_to", last_default);
  if (request.first_day > request.last_day) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("born_from must not be after born_to")));
  }
  if (!PG_ARGISNULL(3)) {
    const text* sex = PG_GETARG_TEXT_PP(3);
    const std::string_view word(VARDATA_ANY(sex), VARSIZE_ANY_EXHDR(sex));
    request.sex = zelvora::SexOfKeyword(word);
    if (!request.sex) {
      ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                      errmsg("sex must be male, female or NULL, not \"%s\"",
                             text_to_cstring(sex))));
    }
  }
  if (PG_ARGISNULL(4)) {
    if (!pg_strong_random(&request.seed, sizeof request.seed)) {
      ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR),
                      errmsg("no random seed could be had")));
    }
  } else {
    const int64 seed = PG_GETARG_INT64(4);
    if (seed < 0) {
      ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                      errmsg("seed must be 0 or more")));
    }
    request.seed = static_cast<std::uint64_t>(seed);
  }
  return request;
}

}  // namespace
}  // namespace zelvora::postgres

extern "C" Datum zelvora_generate(PG_FUNCTION_ARGS) {
  using zelvora::CodeGenerator;
  using zelvora::postgres::CallCore;
  if (SRF_IS_FIRSTCALL()) {
    FuncCallContext* set = SRF_FIRSTCALL_INIT();
    const zelvora::GenerateRequest request = zelvora::postgres::Request(fcinfo);
    void* memory =
        MemoryContextAlloc(set->multi_call_memory_ctx, sizeof(CodeGenerator));
    CallCore([&] { set->user_fctx = new (memory) CodeGenerator(request); });
    set->max_calls = request.count;
  }
  FuncCallContext* set = SRF_PERCALL_SETUP();
  if (set->call_cntr >= set->max_calls) SRF_RETURN_DONE(set);
  auto* generator = static_cast<CodeGenerator*>(set->user_fctx);
  std::array<char, zelvora::kCodeLength> code{};
  CallCore([&] { code = generator->Next(); });
  SRF_RETURN_NEXT(set, PointerGetDatum(cstring_to_text_with_len(
                           code.data(), static_cast<int>(code.size()))));
}
