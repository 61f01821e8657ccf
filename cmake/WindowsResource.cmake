# The Windows resource of a program: its icon (the one its windows draw: the program's
# letter on a wound ring in its colour), its version information (the version its
# "О программе" box shows) and the manifest wx provides (themed controls, DPI awareness).
find_program(SUITE_MAGICK_CONVERT convert REQUIRED)
find_file(SUITE_ICON_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)

# suite_windows_resource(NAME) adds NAME.rc (and NAME.ico) to the executable NAME.
function(suite_windows_resource name)
  # The version and title from the table of About boxes.
  file(READ ${CMAKE_SOURCE_DIR}/common/dialogs/about_dialog.cpp about)
  set(ws "[ \t\r\n]*")
  if(NOT about MATCHES "\\{\"${name}\",${ws}((\"[^\"]*\"${ws})+),${ws}\"Версия ([0-9]+)\\.([0-9]+)\"")
    message(FATAL_ERROR "No version of ${name} in common/dialogs/about_dialog.cpp: its About box is needed "
                        "for the version information of ${name}.exe")
  endif()
  set(title "${CMAKE_MATCH_1}")
  set(major ${CMAKE_MATCH_3})
  set(minor ${CMAKE_MATCH_4})
  string(REGEX REPLACE "\"${ws}\"" "" title "${title}")
  string(REGEX REPLACE "^\"|\"${ws}$" "" title "${title}")
  string(REPLACE "\\" "\\\\" title "${title}")

  # The icon's letter and colour from the program's template (what its windows draw).
  set(letter "?")
  set(rgb 40 90 160)
  file(GLOB sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "icon = \\{'.', \\{[0-9]+, *[0-9]+, *[0-9]+\\}\\}")
    if(lines MATCHES "icon = \\{'(.)', \\{([0-9]+), *([0-9]+), *([0-9]+)\\}\\}")
      set(letter ${CMAKE_MATCH_1})
      set(rgb ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    endif()
  endforeach()
  list(GET rgb 0 r)
  list(GET rgb 1 g)
  list(GET rgb 2 b)
  math(EXPR rim_r "${r} * 6 / 10")
  math(EXPR rim_g "${g} * 6 / 10")
  math(EXPR rim_b "${b} * 6 / 10")

  # Drawn at 256 pixels as the windows draw it (ring, copper turns over its lower half,
  # the letter in the lit hole), then kept at the sizes Windows shows.
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
  # Five turns at 45°..135° from the ring's hole (r 72) to just past its rim (r 125).
  set(turns
    "line 179,179 216,216" "line 156,195 176,243" "line 128,200 128,253" "line 100,195 80,243" "line 77,179 40,216")
  set(draw_turns "")
  foreach(t IN LISTS turns)
    list(APPEND draw_turns -draw "${t}")
  endforeach()
  set(font_option "")
  if(SUITE_ICON_FONT)
    set(font_option -font ${SUITE_ICON_FONT})
  endif()
  add_custom_command(OUTPUT ${ico}
    COMMAND ${SUITE_MAGICK_CONVERT} -size 256x256 xc:none
            -stroke "rgb(${rim_r},${rim_g},${rim_b})" -strokewidth 8 -fill "rgb(${r},${g},${b})"
            -draw "circle 128,128 128,7"
            -stroke none -fill "rgba(255,255,255,0.92)" -draw "circle 128,128 128,51"
            -stroke "rgb(214,128,40)" -strokewidth 18 ${draw_turns}
            -stroke none -fill "rgb(15,15,15)" ${font_option} -pointsize 150 -gravity center
            -annotate +0-4 "${letter}"
            -depth 8 -define icon:auto-resize=256,48,32,24,16 ${ico}
    COMMENT "Icon of ${name}"
    VERBATIM)

  get_property(wx_includes GLOBAL PROPERTY SUITE_WX_RC_INCLUDES)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${name} PRIVATE ${rc})
  target_include_directories(${name} PRIVATE ${wx_includes})
  set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
