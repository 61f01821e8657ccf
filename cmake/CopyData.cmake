# Copies the shipped data files (everything in data/ but its notes) into the suite folder;
# Zentora's ring catalogue goes into Zentora's own folder.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(f IN LISTS files)
  if(f MATCHES "\\.md$")
    continue()
  endif()
  if(f STREQUAL "MalvikCores.txt")
    file(COPY ${SOURCE}/${f} DESTINATION ${DEST}/Zentora)
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(COPY ${SOURCE}/${f} DESTINATION ${DEST}/${dir})
endforeach()
