#include "postgres/core_call.h"

#include <cstring>

#include "postgres/postgres_headers.h"

namespace zelvora::postgres {

void SetFailureMessage(CoreFailure& failure, const char* message) noexcept {
  std::strncpy(failure.message, message, sizeof failure.message - 1);
  failure.message[sizeof failure.message - 1] = '\0';
}

void RaiseCoreFailure(const CoreFailure& failure) {
  if (failure.out_of_memory) {
    ereport(ERROR,
            (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("zelvora: out of memory")));
  }
  ereport(ERROR, (errcode(ERRCODE_INTERNAL_ERROR),
                  errmsg("zelvora: %s", failure.message)));
  pg_unreachable();
}

}  // namespace zelvora::postgres
