# The resources of the Windows programs. Both carry the icon, the manifest
# and a version record (res/program_resources.rc); the icon is drawn once,
# here, by the icon script.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZELVORA_ICON ${PROJECT_BINARY_DIR}/generated/zelvora.ico)
zelvora_draw_icon(OUTPUT ${ZELVORA_ICON} ARGUMENTS --ico ${ZELVORA_ICON}
                  COMMENT "Drawing the application icon")
add_custom_target(zelvora_windows_icon DEPENDS ${ZELVORA_ICON})

# zelvora_windows_resources(TARGET SCRIPT HEADER...): compiles the UTF-8
# resource script SCRIPT (windres stores its texts as UTF-16) into TARGET,
# rebuilt when the icon, the manifest, the shared script or one of the
# HEADERs it includes changes.
function(zelvora_windows_resources target script)
  set(inputs ${ZELVORA_ICON}
      ${PROJECT_SOURCE_DIR}/res/zelvora.manifest
      ${PROJECT_SOURCE_DIR}/res/program_resources.rc
      ${PROJECT_BINARY_DIR}/generated/zelvora_config.h
      ${ARGN})
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} PROPERTIES
    COMPILE_OPTIONS --codepage=65001
    OBJECT_DEPENDS "${inputs}")
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/res ${PROJECT_BINARY_DIR}/generated)
  add_dependencies(${target} zelvora_windows_icon)
endfunction()
