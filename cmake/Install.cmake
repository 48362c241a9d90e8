# Installing: `cmake --install build --prefix P --strip` (make install; default /usr/local) puts
#   P/lib/quorbs44/     the two programs, PALETTE/ and Quorbs44.hlp beside them
#   P/share/quorbits/   the about picture (copied into the user's data folder on first run),
#                       and the install's own manifest with the folders it made; named
#                       unlike the user's data folder ($XDG_DATA_HOME/quorbs44), so that an
#                       install under ~/.local never writes into it
#   P/bin/              launchers quorbs44 and o_merge (packaging/launcher.sh.in) that start
#                       the programs in $XDG_DATA_HOME/quorbs44
#   P/share/applications/org.quorbits.*.desktop (named by the AppStream component ids),
#   P/share/icons/hicolor/<n>x<n>/apps/{quorbs44,o_merge}.png,
#   P/share/metainfo/org.quorbits.*.metainfo.xml, P/share/man/man{1,6}, P/share/xscreensaver/config/,
#   P/share/applications/screensavers/quorbs44.desktop (mate-screensaver's entry for the hack)
# and refreshes the desktop's caches. `make uninstall` (scripts/uninstall) reads the kept
# manifest, so it needs no build tree. A package build turns the manifest off
# (QUORBS_INSTALL_MANIFEST), since the package manager keeps its own list.
# The metainfo's releases and the manual pages' version come from the project's version
# and CHANGELOG.md (cmake/InstallReleaseNotes.cmake).
set(quorbs_lib lib/quorbs44)
set(quorbs_share share/quorbits)
option(QUORBS_INSTALL_MANIFEST "Keep an install manifest under the prefix, for make uninstall, and refresh the desktop caches" ON)
# Every folder an install rule writes into: the ones that do not exist yet when the install
# starts are recorded, so that uninstall removes them again once they are empty.
set(quorbs_install_dirs bin ${quorbs_lib} ${quorbs_lib}/PALETTE ${quorbs_share} share/applications share/metainfo)

set(quorbs_dirs_file ${CMAKE_BINARY_DIR}/packaging/InstallDirs.cmake)
if(QUORBS_INSTALL_MANIFEST)
  install(CODE "
    include(\"${quorbs_dirs_file}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallFolders.cmake\")")
endif()

include(${CMAKE_SOURCE_DIR}/cmake/InstallReleaseNotes.cmake)
quorbs_release_notes(${CMAKE_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)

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
  set(id org.quorbits.${program})
  install(CODE "
    set(QUORBS_ENTRY ${id})
    set(QUORBS_PROGRAM ${program})
    set(QUORBS_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/${id}.desktop.in\")
    set(QUORBS_STAGING \"${CMAKE_BINARY_DIR}/packaging\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${id}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${id}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${id}.metainfo.xml DESTINATION share/metainfo)
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/PALETTE DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.hlp DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.bit DESTINATION ${quorbs_share})

# Manual pages (given the version and the release date) and the screen-saver settings page.
foreach(page quorbs44.6:man6 o_merge.1:man1)
  string(REPLACE ":" ";" parts ${page})
  list(GET parts 0 name)
  list(GET parts 1 dir)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${name}.in ${CMAKE_BINARY_DIR}/packaging/man/${name} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${name} DESTINATION share/man/${dir})
  list(APPEND quorbs_install_dirs share/man/${dir})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/xscreensaver/quorbs44.xml DESTINATION share/xscreensaver/config)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/screensavers/quorbs44.desktop DESTINATION share/applications/screensavers)
list(APPEND quorbs_install_dirs share/xscreensaver/config share/applications/screensavers)
file(WRITE ${quorbs_dirs_file} "set(QUORBS_INSTALL_DIRS \"${quorbs_install_dirs}\")\n")

# Last: the manifest goes beside the installed files, and the caches are refreshed.
if(QUORBS_INSTALL_MANIFEST)
  install(CODE "
    set(QUORBS_SHARE \"${quorbs_share}\")
    set(QUORBS_REFRESH \"${CMAKE_SOURCE_DIR}/scripts/refresh-desktop-caches\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/InstallManifest.cmake\")")
endif()
