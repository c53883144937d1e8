# quenor_resources(<target> <TYPE> <NAME>=<file> ... [<TYPE> <NAME>=<file> ...])
# Compiles files into <target> as resources found by name at run time (platform/vcl/classes/Resources.h).
# TYPE is BITMAP (a .bmp file), RCDATA (any file) or ICON (a .ico file); a relative file is taken from the
# calling folder. The files become byte arrays in a generated C++ table that registers itself when the
# program starts; for a static library the table is linked into every program that uses the library.
function(quenor_resources target)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuenorResourceTable.cmake)
  set(type "")
  set(lines "")
  set(files "")
  foreach(arg IN LISTS ARGN)
    if(arg MATCHES "^(BITMAP|RCDATA|ICON)$")
      set(type ${arg})
    elseif(arg MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      if(type STREQUAL "")
        message(FATAL_ERROR "quenor_resources: ${arg} comes before a resource type")
      endif()
      get_filename_component(file "${CMAKE_MATCH_2}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      string(APPEND lines "${type}|${CMAKE_MATCH_1}|${file}\n")
      list(APPEND files ${file})
    else()
      message(FATAL_ERROR "quenor_resources: cannot read '${arg}'")
    endif()
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.txt)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  file(WRITE ${list_file}.new "${lines}")
  file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DOUTPUT=${source} -P ${script}
    DEPENDS ${list_file} ${files} ${script}
    COMMENT "Resource table of ${target}"
    VERBATIM)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE" OR kind STREQUAL "SHARED_LIBRARY" OR kind STREQUAL "MODULE_LIBRARY")
    target_sources(${target} PRIVATE ${source})
  else()
    # Nothing refers to the table, so an archive member would be left out of the link: the programs
    # that use the library link its object file directly.
    add_library(${target}_resources OBJECT ${source})
    target_link_libraries(${target}_resources PRIVATE quenor_platform_vcl)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_resources>)
    add_dependencies(${target} ${target}_resources)
  endif()
endfunction()

# quenor_alpha_streams(<variable> [FOLDER <folder>] <NAME> ...): alpha images are drawn as 32-bit bitmap
# files (<folder>/alpha/<NAME>.bmp of the calling folder; <folder> is "images" unless given) and ship as the
# compressed image streams their loader reads, which AlphaStreamEncoder makes at build time. Sets
# <variable> to the NAME=<stream> entries for quenor_resources' RCDATA.
function(quenor_alpha_streams variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "")
  if(NOT arg_FOLDER)
    set(arg_FOLDER images)
  endif()
  set(entries "")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${arg_FOLDER})
  foreach(name IN LISTS arg_UNPARSED_ARGUMENTS)
    set(drawing ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/alpha/${name}.bmp)
    set(stream ${folder}/${name}.img)
    add_custom_command(OUTPUT ${stream}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND AlphaStreamEncoder ${drawing} ${stream}
      DEPENDS AlphaStreamEncoder ${drawing}
      VERBATIM)
    list(APPEND entries ${name}=${stream})
  endforeach()
  set(${variable} ${entries} PARENT_SCOPE)
endfunction()
