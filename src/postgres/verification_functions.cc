// The SQL functions that judge one code: zelvora_is_valid, zelvora_status,
// zelvora_birth_date, zelvora_sex, zelvora_age and zelvora_verify. Each
// gives what zelvora-cli gives for the same text, a line of its input: any
// text is judged, and only a reference day the core's calendar cannot hold
// is an error.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "decode/check_digit.h"
#include "decode/code_cell.h"
#include "decode/code_verification.h"
#include "postgres/core_call.h"
#include "postgres/postgres_headers.h"
#include "postgres/sql_days.h"

extern "C" {
PG_MODULE_MAGIC;
PG_FUNCTION_INFO_V1(zelvora_is_valid);
PG_FUNCTION_INFO_V1(zelvora_status);
PG_FUNCTION_INFO_V1(zelvora_birth_date);
PG_FUNCTION_INFO_V1(zelvora_sex);
PG_FUNCTION_INFO_V1(zelvora_age);
PG_FUNCTION_INFO_V1(zelvora_verify);
}

namespace zelvora::postgres {
namespace {

// Alive while the server may raise an error, which runs no destructor.
static_assert(std::is_trivially_destructible_v<CodeVerdict>);

std::string_view TextArgument(FunctionCallInfo fcinfo, int n) {
  const text* value = PG_GETARG_TEXT_PP(n);
  return {VARDATA_ANY(value), VARSIZE_ANY_EXHDR(value)};
}

Datum TextDatum(std::string_view value) {
  return PointerGetDatum(
      cstring_to_text_with_len(value.data(), static_cast<int>(value.size())));
}

// The reference day of argument n, which must lie in the core's calendar.
DayNumber ReferenceDay(FunctionCallInfo fcinfo, int n) {
  const DateADT on_day = PG_GETARG_DATEADT(n);
  if (!SqlDateWithin(on_day, kFirstCalendarDay, kLastCalendarDay)) {
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
                    errmsg("on_day must be a day from 0001-01-01 to "
                           "9999-12-31")));
  }
  return DayOfSqlDate(on_day);
}

// The verdict of argument 0 on the day of argument 1, or on the last day of
// the calendar where no day matters (the birth date and sex).
CodeVerdict Verdict(FunctionCallInfo fcinfo, bool with_day) {
  const std::string_view code = TextArgument(fcinfo, 0);
  const DayNumber day = with_day ? ReferenceDay(fcinfo, 1) : kLastCalendarDay;
  CodeVerdict verdict;
  CallCore([&] { verdict = VerifyCode(code, {day}); });
  return verdict;
}

// The row type of zelvora_verify, looked up once for each call site and
// kept with it (a lookup for each row would cost more than the verdict).
TupleDesc VerdictRowType(FunctionCallInfo fcinfo) {
  FmgrInfo* call = fcinfo->flinfo;
  if (call->fn_extra == nullptr) {
    TupleDesc row_type = nullptr;
    if (get_call_result_type(fcinfo, nullptr, &row_type) !=
        TYPEFUNC_COMPOSITE) {
      ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
                      errmsg("zelvora_verify must return a row")));
    }
    const MemoryContext caller = MemoryContextSwitchTo(call->fn_mcxt);
    call->fn_extra = BlessTupleDesc(CreateTupleDescCopy(row_type));
    MemoryContextSwitchTo(caller);
  }
  return static_cast<TupleDesc>(call->fn_extra);
}

}  // namespace
}  // namespace zelvora::postgres

using zelvora::CodeVerdict;
using zelvora::postgres::Verdict;

// Ten digits with the right check digit, whatever the day: the rule of the
// rnokpp domain, run for every row a table gains, so it takes the shortest
// way through the core.
extern "C" Datum zelvora_is_valid(PG_FUNCTION_ARGS) {
  const std::string_view code = zelvora::postgres::TextArgument(fcinfo, 0);
  bool valid = false;
  zelvora::postgres::CallCore([&] {
    const zelvora::CodeCell cell = zelvora::ReadCodeCell(code);
    valid = cell.kind == zelvora::CellKind::kDigits &&
            cell.digit_count == cell.digits.size() &&
            zelvora::HasRightCheckDigit(cell.digits.data());
  });
  PG_RETURN_BOOL(valid);
}

extern "C" Datum zelvora_status(PG_FUNCTION_ARGS) {
  const CodeVerdict verdict = Verdict(fcinfo, true);
  return zelvora::postgres::TextDatum(zelvora::StatusKeyword(verdict.status));
}

extern "C" Datum zelvora_birth_date(PG_FUNCTION_ARGS) {
  const CodeVerdict verdict = Verdict(fcinfo, false);
  if (!verdict.has_code) PG_RETURN_NULL();
  PG_RETURN_DATEADT(zelvora::postgres::SqlDateOfDay(verdict.birth_day));
}

extern "C" Datum zelvora_sex(PG_FUNCTION_ARGS) {
  const CodeVerdict verdict = Verdict(fcinfo, false);
  if (!verdict.has_code) PG_RETURN_NULL();
  return zelvora::postgres::TextDatum(zelvora::SexKeyword(verdict.sex));
}

extern "C" Datum zelvora_age(PG_FUNCTION_ARGS) {
  const CodeVerdict verdict = Verdict(fcinfo, true);
  if (verdict.age < 0) PG_RETURN_NULL();
  PG_RETURN_INT32(verdict.age);
}

// The row of the CLI's csv records: code, valid, status, birth_date, sex,
// age. The code is the ten digits where the text held them, else the text
// as it came.
extern "C" Datum zelvora_verify(PG_FUNCTION_ARGS) {
  const TupleDesc row_type = zelvora::postgres::VerdictRowType(fcinfo);
  const CodeVerdict verdict = Verdict(fcinfo, true);
  Datum values[6] = {};
  bool nulls[6] = {};
  values[0] = verdict.has_code ? zelvora::postgres::TextDatum(std::string_view(
                                     verdict.code.data(), verdict.code.size()))
                               : PointerGetDatum(PG_GETARG_TEXT_PP(0));
  values[1] = BoolGetDatum(verdict.status == zelvora::CodeStatus::kValid);
  values[2] =
      zelvora::postgres::TextDatum(zelvora::StatusKeyword(verdict.status));
  nulls[3] = nulls[4] = !verdict.has_code;
  if (verdict.has_code) {
    values[3] =
        DateADTGetDatum(zelvora::postgres::SqlDateOfDay(verdict.birth_day));
    values[4] = zelvora::postgres::TextDatum(zelvora::SexKeyword(verdict.sex));
  }
  nulls[5] = verdict.age < 0;
  values[5] = Int32GetDatum(verdict.age);
  PG_RETURN_DATUM(HeapTupleGetDatum(heap_form_tuple(row_type, values, nulls)));
}
