# The workbook library's C libraries for the web build: zlib, libzip, expat
# and libfreexl compiled with emscripten from their Debian source packages,
# at the versions the Linux build links (scripts/debian_sources.sh unpacks
# them). Each is built as a project of its own, with its own flags, and
# installed into the build tree (expat, zlib and libfreexl by small
# projects of cmake/debian_sources/ over their files, libzip by its own); what it gives is the target the Linux build
# gets from pkg-config: zelvora::zip, zelvora::expat, zelvora::freexl.
include(ExternalProject)

set(ZELVORA_DEBIAN_SOURCES "$ENV{ZELVORA_DEBIAN_SOURCES}" CACHE PATH
    "Where scripts/debian_sources.sh unpacks the Debian source packages")
if(ZELVORA_DEBIAN_SOURCES STREQUAL "")
  set(ZELVORA_DEBIAN_SOURCES /var/cache/zelvora/debian-sources CACHE PATH
      "Where scripts/debian_sources.sh unpacks the Debian source packages"
      FORCE)
endif()

# The source directory of each package, named as the script names it.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/debian_sources.list
     zelvora_dev_packages REGEX "^[^#]")
foreach(package IN LISTS zelvora_dev_packages)
  execute_process(
    COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
    OUTPUT_VARIABLE found RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${package} is not installed: run scripts/setup.sh")
  endif()
  string(REPLACE " " ";" found "${found}")
  list(GET found 0 name)
  list(GET found 1 version)
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  set(dir ${ZELVORA_DEBIAN_SOURCES}/${name}-${version})
  if(NOT EXISTS ${dir}/.zelvora-unpacked)
    message(FATAL_ERROR
      "The web build compiles ${name} ${version} from its Debian source "
      "package, which is not in ${dir}: run scripts/setup.sh")
  endif()
  set(zelvora_source_${name} ${dir})
endforeach()

set(zelvora_prefix ${PROJECT_BINARY_DIR}/debian-libraries)
file(MAKE_DIRECTORY ${zelvora_prefix}/include)
# Each is installed by its build step, which therefore names the installed
# library as what it makes: so that a rebuilt library relinks the module.
set(zelvora_external_steps
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target install
  INSTALL_COMMAND "")
set(zelvora_external_args
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=MinSizeRel
  -DCMAKE_INSTALL_PREFIX=${zelvora_prefix}
  -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_C_FLAGS_MINSIZEREL=-Oz
  -DBUILD_SHARED_LIBS=OFF)

ExternalProject_Add(debian_zlib
  ${zelvora_external_steps}
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/debian_sources/zlib
  CMAKE_ARGS ${zelvora_external_args} -DZLIB_SOURCE_DIR=${zelvora_source_zlib}
  BUILD_BYPRODUCTS ${zelvora_prefix}/lib/libz.a)

ExternalProject_Add(debian_libzip
  ${zelvora_external_steps}
  SOURCE_DIR ${zelvora_source_libzip}
  DEPENDS debian_zlib
  CMAKE_ARGS ${zelvora_external_args}
    -DZLIB_INCLUDE_DIR=${zelvora_prefix}/include
    -DZLIB_LIBRARY=${zelvora_prefix}/lib/libz.a
    # Deflate only, as the workbooks use: no other method, no encryption.
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    # Its size checks run the test program, which gives nothing here: the
    # sizes of wasm32.
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8
    -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4
  BUILD_BYPRODUCTS ${zelvora_prefix}/lib/libzip.a)

ExternalProject_Add(debian_expat
  ${zelvora_external_steps}
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/debian_sources/expat
  CMAKE_ARGS ${zelvora_external_args}
    -DEXPAT_SOURCE_DIR=${zelvora_source_expat}/expat
  BUILD_BYPRODUCTS ${zelvora_prefix}/lib/libexpat.a)

ExternalProject_Add(debian_freexl
  ${zelvora_external_steps}
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/debian_sources/freexl
  CMAKE_ARGS ${zelvora_external_args}
    -DFREEXL_SOURCE_DIR=${zelvora_source_freexl}
  BUILD_BYPRODUCTS ${zelvora_prefix}/lib/libfreexl.a)

# An edit of a small project of this tree builds its library again.
foreach(name zlib expat freexl)
  file(GLOB files ${PROJECT_SOURCE_DIR}/cmake/debian_sources/${name}/*)
  ExternalProject_Add_StepDependencies(debian_${name} build ${files})
endforeach()

# The targets, over the installed libraries.
function(zelvora_debian_library target project)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${zelvora_prefix}/lib/")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${zelvora_prefix}/include
    INTERFACE_LINK_LIBRARIES "${ARGN}")
  add_dependencies(${target} ${project})
endfunction()
zelvora_debian_library(zelvora::zip debian_libzip libzip.a libz.a)
zelvora_debian_library(zelvora::expat debian_expat libexpat.a)
zelvora_debian_library(zelvora::freexl debian_freexl libfreexl.a)
