# Checks that no source includes a header of a layer its own layer does not use.
#   cmake -DSOURCE_DIR=<tree> -DLAYERS=<layers.txt> -P CheckLayers.cmake
# layers.txt (written by CMakeLists.txt) holds two lines per layer:
#   layer <name> <folder>...      the folders whose files make up the layer
#   uses <name> <layer>...        the layers it links, each below it
# A file may include headers of its own layer and of every layer its layer uses, directly
# or through the layers those use. Includes with a folder part are checked, quoted or in
# angle brackets alike when their first folder is one of the tree's own (every layer has
# the tree's root on its include path, so <engine/Ring.h> reaches as far as "engine/Ring.h");
# system headers and same-folder includes are not. Exits non-zero with one line per reach.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -DLAYERS=<layers.txt> -P CheckLayers.cmake")
endif()

file(STRINGS ${LAYERS} lines)
set(names)
foreach(line ${lines})
  string(REPLACE " " ";" words "${line}")
  list(POP_FRONT words kind name)
  if(kind STREQUAL "layer")
    list(APPEND names ${name})
    set(dirs_${name} ${words})
    foreach(dir ${words})
      set(layer_of_${dir} ${name})
    endforeach()
  elseif(kind STREQUAL "uses")
    set(uses_${name} ${words})
  endif()
endforeach()

# Everything a layer may reach: itself and what it uses, followed down.
foreach(name ${names})
  set(reach ${name})
  set(todo ${uses_${name}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${uses_${next}})
    endif()
  endwhile()
  set(reach_${name} ${reach})
endforeach()

set(faults)
foreach(name ${names})
  foreach(dir ${dirs_${name}})
    file(GLOB files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.inc)
    foreach(path ${files})
      file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*/[^>\"]*[>\"]")
      foreach(include ${includes})
        string(REGEX REPLACE "^[^<\"]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${include}")
        get_filename_component(headerDir ${header} DIRECTORY)
        if(include MATCHES "include[ \t]*<")
          # An angle-bracket include is the tree's own only when its first folder is.
          string(REGEX REPLACE "/.*$" "" top "${header}")
          if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top})
            continue()
          endif()
        endif()
        set(target ${layer_of_${headerDir}})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
        if(NOT target)
          list(APPEND faults "${shown} (${name}) includes ${header}, which belongs to no layer")
        elseif(NOT target IN_LIST reach_${name})
          list(APPEND faults "${shown} (${name}) includes ${header} (${target}), a layer ${name} does not use")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "Includes against the layer order:\n  ${shown}")
endif()
