// Calls into the C++ core from a PostgreSQL function. A C++ exception must
// not cross into the server, and a PostgreSQL error leaves by longjmp, which
// runs no destructor: so core code runs inside CallCore, which holds no PG
// call, and a failure is raised as an SQL error only once the try block and
// everything in it are gone. The entry points keep only objects without
// destructors alive around the server's calls.
#ifndef ZELVORA_POSTGRES_CORE_CALL_H_
#define ZELVORA_POSTGRES_CORE_CALL_H_

#include <exception>
#include <new>

namespace zelvora::postgres {

struct CoreFailure {
  bool out_of_memory = false;
  char message[256] = {};
};

void SetFailureMessage(CoreFailure& failure, const char* message) noexcept;

// Raises the failure as an SQL error; never returns.
[[noreturn]] void RaiseCoreFailure(const CoreFailure& failure);

// Runs `body`, which must not call the server.
template <typename Body>
void CallCore(Body&& body) {
  CoreFailure failure;
  bool failed = true;
  try {
    body();
    failed = false;
  } catch (const std::bad_alloc&) {
    failure.out_of_memory = true;
  } catch (const std::exception& e) {
    SetFailureMessage(failure, e.what());
  } catch (...) {
    SetFailureMessage(failure, "unknown C++ exception");
  }
  if (failed) RaiseCoreFailure(failure);
}

}  // namespace zelvora::postgres

#endif  // ZELVORA_POSTGRES_CORE_CALL_H_
