# Installing: `cmake --install build --prefix P --strip` (make install; default /usr/local) puts
#   P/lib/quorbs44/     the two programs, PALETTE/ and Quorbs44.hlp beside them
#   P/share/quorbs44/   the about picture (copied into the user's data folder on first run),
#                       and the install's own manifest with the folders it made
#   P/bin/              launchers quorbs44 and o_merge (packaging/launcher.sh.in) that start
#                       the programs in $XDG_DATA_HOME/quorbs44
#   P/share/applications/*.desktop, P/share/icons/hicolor/<n>x<n>/apps/{quorbs44,o_merge}.png,
#   P/share/metainfo/*.metainfo.xml, P/share/man/man{1,6}, P/share/xscreensaver/config/
# and refreshes the desktop's caches. `make uninstall` (scripts/uninstall) reads the kept
# manifest, so it needs no build tree.
set(quorbs_lib lib/quorbs44)
set(quorbs_share share/quorbs44)
# Every folder an install rule writes into: the ones that do not exist yet when the install
# starts are recorded, so that uninstall removes them again once they are empty.
set(quorbs_install_dirs bin ${quorbs_lib} ${quorbs_lib}/PALETTE ${quorbs_share} share/applications share/metainfo)

set(quorbs_dirs_file ${CMAKE_BINARY_DIR}/packaging/InstallDirs.cmake)
install(CODE "
  include(\"${quorbs_dirs_file}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallFolders.cmake\")")

# Icons for the desktop, drawn at build time (tools/make-icon-png.cpp) for each size.
find_package(PNG)
set(icon_files)
if(PNG_FOUND)
  add_executable(make-icon-png tools/make-icon-png.cpp tools/IconArt.cpp)
  target_link_libraries(make-icon-png PRIVATE quorbs_resources PNG::PNG)
  set_target_properties(make-icon-png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  foreach(icon quorbs44 o_merge)
    foreach(size 16 24 32 48 64 128 256)
      set(png ${CMAKE_BINARY_DIR}/icons/${icon}-${size}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
        COMMAND make-icon-png ${icon} ${size} ${png}
        DEPENDS make-icon-png VERBATIM)
      list(APPEND icon_files ${png})
      install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${icon}.png)
      list(APPEND quorbs_install_dirs share/icons/hicolor/${size}x${size}/apps)
    endforeach()
  endforeach()
else()
  message(STATUS "Install: libpng not found, so no icons are made (scripts/setup install adds it)")
endif()
add_custom_target(quorbs_icons ALL DEPENDS ${icon_files})

foreach(program quorbs44 o_merge)
  if(NOT TARGET ${program})
    message(STATUS "Install: ${program} is not built in this tree, so it is not installed")
    continue()
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${quorbs_lib})
  set(PROGRAM ${program})
  configure_file(${CMAKE_SOURCE_DIR}/packaging/launcher.sh.in ${CMAKE_BINARY_DIR}/packaging/${program} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${program} DESTINATION bin)
  # The desktop entry names its launcher by absolute path, known only at install time.
  install(CODE "
    set(QUORBS_PROGRAM ${program})
    set(QUORBS_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/${program}.desktop.in\")
    set(QUORBS_STAGING \"${CMAKE_BINARY_DIR}/packaging\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${program}.metainfo.xml DESTINATION share/metainfo)
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/PALETTE DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.hlp DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.bit DESTINATION ${quorbs_share})

# Manual pages and the screen-saver settings page, when the sources have them.
foreach(page man/quorbs44.6:man/man6 man/o_merge.1:man/man1 xscreensaver/quorbs44.xml:xscreensaver/config)
  string(REPLACE ":" ";" parts ${page})
  list(GET parts 0 source)
  list(GET parts 1 dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/${source})
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/${source} DESTINATION share/${dir})
    list(APPEND quorbs_install_dirs share/${dir})
  endif()
endforeach()
file(WRITE ${quorbs_dirs_file} "set(QUORBS_INSTALL_DIRS \"${quorbs_install_dirs}\")\n")

# Last: the manifest goes beside the installed files, and the caches are refreshed.
install(CODE "
  set(QUORBS_SHARE \"${quorbs_share}\")
  set(QUORBS_REFRESH \"${CMAKE_SOURCE_DIR}/scripts/refresh-desktop-caches\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallManifest.cmake\")")
