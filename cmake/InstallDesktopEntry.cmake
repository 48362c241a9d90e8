# Runs at install time for one program (QUORBS_PROGRAM, from QUORBS_TEMPLATE): writes its
# desktop entry with Exec naming the launcher under the prefix being installed to, and
# installs it as QUORBS_ENTRY.desktop (named by its AppStream id), so that it is listed
# in install_manifest.txt like every other file.
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/${QUORBS_PROGRAM}")
# Exec quoting: the argument in double quotes, with " ` $ and \ escaped by a backslash,
# then every backslash doubled by the desktop file's string escaping; % is written %%.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(LAUNCHER "\"${quoted}\"")
configure_file("${QUORBS_TEMPLATE}" "${QUORBS_STAGING}/${QUORBS_ENTRY}.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${QUORBS_STAGING}/${QUORBS_ENTRY}.desktop")
