# The fuzz build (QUORBS_FUZZ=ON, clang): one libFuzzer program per file reader, from
# fuzz/*_fuzzer.cpp, linked with only the sources the readers need. Nothing else of the
# project is built here, so SDL and the window layer are not needed. `make fuzz` and
# `make fuzz-ci` configure it in build-fuzz/ and run the programs (scripts/run-fuzzers).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QUORBS_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(fuzz_instrument -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

# The palette text reader, the settings file, the merge tool's entry operations and its
# window's file steps, the help viewer's text, the two programs' command lines, with what
# they lean on: the name list, the file tests, the random source and the record.
add_library(quorbs_fuzz_readers STATIC
  palette/PaletteFile.cpp palette/PalettePaths.cpp
  settings/SettingsFileFormat.cpp settings/MainSettingsFile.cpp settings/MergeEntries.cpp settings/DamagedFileCopy.cpp
  about/AboutPicture.cpp platform/FileSizeLimit.cpp platform/FileSync.cpp platform/UnnamedFile.cpp
  merge/MergeFiles.cpp
  platform/commdlg/HelpText.cpp platform/commdlg/FileChooser.cpp platform/PlainFile.cpp
  platform/FileHelpers.cpp platform/OptionErrors.cpp platform/TerminalText.cpp
  record/Settings.cpp objects/TNameList.cpp engine/Random.cpp
  shell/CommandLine.cpp merge/MergeCommandLine.cpp)
target_include_directories(quorbs_fuzz_readers PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(quorbs_fuzz_readers PUBLIC ${fuzz_instrument})

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzzer.cpp)
foreach(src ${fuzz_sources})
  get_filename_component(target ${src} NAME_WE)
  add_executable(${target} ${src})
  target_link_libraries(${target} PRIVATE quorbs_fuzz_readers)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
