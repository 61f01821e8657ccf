# suite_program(NAME) lays out a program in the suite folder: the executable in
# suite/<NAME>/ with its help text ReadMe.txt (UTF-16LE with BOM, from the UTF-8 source).
# On Windows the executable is a desktop program with its icon and version information.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsResource.cmake)
endif()

function(suite_program name)
  set(folder ${SUITE_DIR}/${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  set(readme ${CMAKE_CURRENT_SOURCE_DIR}/ReadMe.txt)
  add_custom_command(OUTPUT ${folder}/ReadMe.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND to_utf16 ${readme} ${folder}/ReadMe.txt
    DEPENDS ${readme} to_utf16
    COMMENT "Help text of ${name}")
  add_custom_target(${name}_readme ALL DEPENDS ${folder}/ReadMe.txt)
  add_dependencies(${name} ${name}_readme suite_data)
  if(WIN32)
    suite_windows_resource(${name})
  endif()
  install(TARGETS ${name} DESTINATION ${name})
  install(FILES ${folder}/ReadMe.txt DESTINATION ${name})
endfunction()
