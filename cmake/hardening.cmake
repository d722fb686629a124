# The hardening a Debian package build gets, for the Linux programs that the
# Debian package carries: the flags are dpkg-buildflags' own, with every
# hardening feature (bindnow too: -z now). Two that this dpkg-buildflags
# does not give yet but Debian's later ones do for amd64 are added here:
# control-flow protection and stack-clash protection.
#
# Included by the top-level CMakeLists.txt when ZELVORA_HARDENING is on (the
# Linux presets); the sanitizer and fuzz builds keep their own flags.
find_program(ZELVORA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

set(zelvora_hardening_flags)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZELVORA_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE zelvora_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(zelvora_flags UNIX_COMMAND "${zelvora_flags}")
  set(zelvora_${kind} ${zelvora_flags})
endforeach()
list(APPEND zelvora_CXXFLAGS -fcf-protection -fstack-clash-protection)

# The build type chooses the optimisation and the debug information; the
# rest of dpkg-buildflags' compiler flags go to every C++ compilation.
list(FILTER zelvora_CXXFLAGS EXCLUDE REGEX "^-(O[0-9s]?|g)$")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${zelvora_CPPFLAGS};${zelvora_CXXFLAGS}>")
add_link_options(${zelvora_LDFLAGS})
# dpkg-buildflags counts on the compiler's default of position-independent
# executables; say so, so that CMake asks for them too.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
