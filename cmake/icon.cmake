# The application icon: every picture of it (the Linux PNG and SVG files and
# the Windows icon) is drawn by one script from one 32 x 32 grid.
set(ZELVORA_ICON_SCRIPT ${PROJECT_SOURCE_DIR}/res/icon/zelvora_icon.py)

# The sizes a Linux desktop asks for in the hicolor theme, besides the
# scalable picture; the install test and the package check read this list.
set(ZELVORA_ICON_SIZES 16 22 24 32 48 64 128 256)

# zelvora_draw_icon(OUTPUT FILE ARGUMENTS ARGUMENT... COMMENT TEXT): a build
# rule for the picture FILE, drawn by the script with ARGUMENTS (its --ico,
# --png or --svg naming FILE, and --size). The caller has found Python3's
# interpreter.
function(zelvora_draw_icon)
  cmake_parse_arguments(PARSE_ARGV 0 icon "" "OUTPUT;COMMENT" "ARGUMENTS")
  add_custom_command(
    OUTPUT ${icon_OUTPUT}
    COMMAND Python3::Interpreter ${ZELVORA_ICON_SCRIPT} ${icon_ARGUMENTS}
    DEPENDS ${ZELVORA_ICON_SCRIPT}
    COMMENT "${icon_COMMENT}"
    VERBATIM)
endfunction()
