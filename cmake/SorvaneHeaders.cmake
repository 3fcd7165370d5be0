# Layering that the compiler enforces. Every library publishes only its own headers: they are
# linked (symbolic links, copies where the system has none) into an include folder of its own
# in the build tree, under their path in the repository ("engine/core/Log.h"), and that folder
# is the library's only include directory. A target sees the headers of what it links and
# nothing else, so an include against the layering fails to compile.
#
#   sorvane_library(<name> FOLDERS <folder>... [LINKS <target_link_libraries arguments>...])
#     a static library of the .cpp files directly in each folder (relative to the repository),
#     publishing the .h files there
#   sorvane_headers(<target> <PUBLIC|PRIVATE|INTERFACE> FOLDERS <folder>... [RECURSE])
#     publishes the headers of the folders (and their subfolders with RECURSE) to a target

function(sorvane_headers target scope)
  cmake_parse_arguments(ARG "RECURSE" "" "FOLDERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Made anew at every configure, so that a header that moved or went away leaves nothing.
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARG_FOLDERS})
    if(ARG_RECURSE)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    else()
      file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    endif()
    foreach(header ${headers})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
      get_filename_component(directory ${root}/${relative} DIRECTORY)
      file(MAKE_DIRECTORY ${directory})
      file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC COPY_ON_ERROR)
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

function(sorvane_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    sorvane_headers(${name} PUBLIC FOLDERS ${ARG_FOLDERS})
    if(ARG_LINKS)
      target_link_libraries(${name} ${ARG_LINKS})
    endif()
  else()
    add_library(${name} INTERFACE)
    sorvane_headers(${name} INTERFACE FOLDERS ${ARG_FOLDERS})
    if(ARG_LINKS)
      string(REGEX REPLACE "(PUBLIC|PRIVATE)" "INTERFACE" links "${ARG_LINKS}")
      target_link_libraries(${name} ${links})
    endif()
  endif()
endfunction()
