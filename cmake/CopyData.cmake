# Copies the shipped data files (everything in data/ but its notes and Zentora's ring
# catalogue, which lives in Zentora's own folder) into the suite folder.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(f IN LISTS files)
  if(f MATCHES "\\.md$" OR f STREQUAL "MalvikCores.txt")
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(COPY ${SOURCE}/${f} DESTINATION ${DEST}/${dir})
endforeach()
