# A build tree keeps its cache across a version bump: the credit line (and
# the release year in it) must still come from this tree's version and
# release date, whatever an older configure left in the cache.
#
#   cmake -DSOURCE=DIR -DWORK=DIR -DWANTED=LINE -P build_facts_test.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}"
          -DZELVORA_PLATFORM=none -DZELVORA_TESTS=OFF
          -DZELVORA_BENCHMARKS=OFF
          "-DZELVORA_CREDITS_LINE=Zelvora 0.9 (c) 2020"
          -DZELVORA_RELEASE_DATE=2020-01-01
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "configuring failed:\n${log}")
endif()
file(READ "${WORK}/generated/zelvora_config.h" config)
string(FIND "${config}" "#define ZELVORA_CREDITS_LINE \"${WANTED}\"" at)
file(REMOVE_RECURSE "${WORK}")
if(at EQUAL -1)
  message(FATAL_ERROR "the credit line is not \"${WANTED}\":\n${config}")
endif()
