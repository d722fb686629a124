// The PostgreSQL server headers this extension uses, with C linkage. They
// are C, written for a C compiler: included only through this file.
#ifndef ZELVORA_POSTGRES_POSTGRES_HEADERS_H_
#define ZELVORA_POSTGRES_POSTGRES_HEADERS_H_

extern "C" {
// postgres.h first, as every server source starts.
// clang-format off
#include "postgres.h"
#include "access/htup_details.h"
#include "fmgr.h"
#include "funcapi.h"
#include "utils/builtins.h"
#include "utils/date.h"
// clang-format on
}

#endif  // ZELVORA_POSTGRES_POSTGRES_HEADERS_H_
