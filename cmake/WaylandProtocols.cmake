# The Wayland protocols our own Wayland host speaks, as C client code made by
# wayland-scanner at build time: the layer shell (our own description of it, under
# platform/backend/wayland/protocols/), xdg-shell (which the layer shell's popups name)
# xdg-output (the outputs' names), and for the windows the decorations, the viewporter and
# fractional scales, the idle inhibitor, all from the wayland-protocols package.
# Defines the library quorbs_wayland_protocols; its headers are included by their file
# names ("wlr-layer-shell-unstable-v1-client-protocol.h").
enable_language(C)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols is not installed (scripts/setup installs it)")
endif()

set(quorbs_protocol_dir ${CMAKE_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${quorbs_protocol_dir})
set(quorbs_protocol_sources)
foreach(xml
    ${CMAKE_SOURCE_DIR}/platform/backend/wayland/protocols/wlr-layer-shell-unstable-v1.xml
    ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml
    ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml
    ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-decoration/xdg-decoration-unstable-v1.xml
    ${WAYLAND_PROTOCOLS_DIR}/stable/viewporter/viewporter.xml
    ${WAYLAND_PROTOCOLS_DIR}/staging/fractional-scale/fractional-scale-v1.xml
    ${WAYLAND_PROTOCOLS_DIR}/unstable/idle-inhibit/idle-inhibit-unstable-v1.xml)
  get_filename_component(name ${xml} NAME_WE)
  set(header ${quorbs_protocol_dir}/${name}-client-protocol.h)
  set(code ${quorbs_protocol_dir}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  list(APPEND quorbs_protocol_sources ${header} ${code})
endforeach()
add_library(quorbs_wayland_protocols STATIC ${quorbs_protocol_sources})
target_include_directories(quorbs_wayland_protocols PUBLIC ${quorbs_protocol_dir})
target_link_libraries(quorbs_wayland_protocols PUBLIC PkgConfig::WAYLAND_CLIENT)
