# A cross build cannot run the programs it builds, yet two of them run during its build: the skin maker packs the
# default skin and the dialog script writer writes the dialogs' resources. Each is either given, built for the build
# machine, or taken from one native build of this project made for both; a native build runs its own.
#   tavrik_host_tool(VARIABLE TARGET) sets VARIABLE to the command and VARIABLE_dependency to what it depends on.
set(TAVRIK_HOST_SKIN_MAKER "" CACHE FILEPATH "Skin maker built for the build machine, used by cross builds")
set(TAVRIK_HOST_DIALOG_SCRIPT "" CACHE FILEPATH
  "Dialog script writer built for the build machine, used by cross builds")

set(tavrik_host_build ${CMAKE_BINARY_DIR}/host-tools)
if(CMAKE_CROSSCOMPILING AND NOT (TAVRIK_HOST_SKIN_MAKER AND TAVRIK_HOST_DIALOG_SCRIPT))
  # With the build machine's own compiler; brought up to date on every build, so an edit of the skin writer or the
  # dialog table reaches the cross build.
  include(ExternalProject)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${tavrik_host_build}
    CMAKE_ARGS -DTAVRIK_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${tavrik_host_build}/bin/tavrik-skin-maker ${tavrik_host_build}/bin/tavrik-dialog-script)
endif()

function(tavrik_host_tool variable target given)
  if(given)
    set(command "${given}")
    set(dependency "${given}")
  elseif(CMAKE_CROSSCOMPILING)
    set(command ${tavrik_host_build}/bin/${target})
    set(dependency host_tools ${command})
  else()
    # The target's name, not its file, so CMake finds the program wherever it was built.
    set(command ${target})
    set(dependency ${target})
  endif()
  set(${variable} "${command}" PARENT_SCOPE)
  set(${variable}_dependency "${dependency}" PARENT_SCOPE)
endfunction()

tavrik_host_tool(tavrik_skin_maker tavrik-skin-maker "${TAVRIK_HOST_SKIN_MAKER}")
tavrik_host_tool(tavrik_dialog_script tavrik-dialog-script "${TAVRIK_HOST_DIALOG_SCRIPT}")
