# Installing: `cmake --install build --prefix P` (default /usr/local) puts
#   P/lib/quorbs44/     the programs that are built, PALETTE/ and Quorbs44.hlp beside them
#   P/share/quorbs44/   the about picture, copied into the user's data folder on first run
#   P/bin/              launchers quorbs44 and o_merge (packaging/launcher.sh.in) that start
#                       the programs in $XDG_DATA_HOME/quorbs44
#   P/share/applications/*.desktop and P/share/icons/hicolor/<n>x<n>/apps/quorbs44.png
# `make uninstall` removes what install_manifest.txt lists (scripts/uninstall).
set(quorbs_lib lib/quorbs44)

# The icon for the desktop, made from the program's own icon resource at build time.
add_executable(make-icon-png tools/make-icon-png.cpp)
target_link_libraries(make-icon-png PRIVATE quorbs_resources)
set_target_properties(make-icon-png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(icon_files)
foreach(size 32 48 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/quorbs44-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND make-icon-png ${png} ${size}
    DEPENDS make-icon-png VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorbs44.png)
endforeach()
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
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/PALETTE DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.hlp DESTINATION ${quorbs_lib})
install(FILES ${CMAKE_SOURCE_DIR}/resources/Quorbs44.bit DESTINATION share/quorbs44)
