# Runs last at install time: writes the list of installed files (install_manifest.txt) and
# of the folders the install made (install_folders.txt, deepest first) into
# PREFIX/QUORBS_SHARE, so that scripts/uninstall works without the build tree. A second
# install to the same prefix keeps the folders the first one made. Then refreshes the
# desktop's caches, unless installing into a staging folder (DESTDIR).
set(kept "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUORBS_SHARE}")
set(manifest "${CMAKE_INSTALL_PREFIX}/${QUORBS_SHARE}/install_manifest.txt")
set(folders "${CMAKE_INSTALL_PREFIX}/${QUORBS_SHARE}/install_folders.txt")
if(EXISTS "${kept}/install_folders.txt")
  file(STRINGS "${kept}/install_folders.txt" earlier)
  list(APPEND QUORBS_MADE_DIRS ${earlier})
endif()
list(REMOVE_DUPLICATES QUORBS_MADE_DIRS)
list(SORT QUORBS_MADE_DIRS ORDER DESCENDING)  # a folder sorts after everything inside it

list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${manifest}" "$ENV{DESTDIR}${folders}")
set(files)
foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
  string(LENGTH "$ENV{DESTDIR}" skip)
  string(SUBSTRING "${file}" ${skip} -1 file)
  list(APPEND files "${file}")
endforeach()
list(REMOVE_DUPLICATES files)
list(JOIN files "\n" text)
file(WRITE "${kept}/install_manifest.txt" "${text}\n")
list(JOIN QUORBS_MADE_DIRS "\n" text)
file(WRITE "${kept}/install_folders.txt" "${text}\n")
message(STATUS "Manifest: ${manifest}")

if("$ENV{DESTDIR}" STREQUAL "")
  execute_process(COMMAND sh "${QUORBS_REFRESH}" "${CMAKE_INSTALL_PREFIX}")
endif()
