# Runs first at install time: notes which of the folders the install writes into
# (QUORBS_INSTALL_DIRS, relative to the prefix, with their parents) do not exist yet, in
# QUORBS_MADE_DIRS, deepest first. InstallManifest.cmake keeps the list for uninstall.
set(QUORBS_MADE_DIRS)
foreach(dir ${QUORBS_INSTALL_DIRS})
  while(dir)
    if(NOT EXISTS "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${dir}")
      list(APPEND QUORBS_MADE_DIRS "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
