# Building for the browser with the installed Emscripten: its own toolchain file, found from its em-config, so the
# preset names no install folder.
find_program(TAVRIK_EM_CONFIG em-config)
if(NOT TAVRIK_EM_CONFIG)
  message(FATAL_ERROR "Emscripten is not installed: scripts/install-deps.sh build web installs it")
endif()
execute_process(COMMAND ${TAVRIK_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE tavrik_emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE tavrik_em_config_failed)
set(tavrik_emscripten_toolchain ${tavrik_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
if(tavrik_em_config_failed OR NOT EXISTS ${tavrik_emscripten_toolchain})
  message(FATAL_ERROR "em-config names no Emscripten with a CMake toolchain (${tavrik_emscripten_root})")
endif()
include(${tavrik_emscripten_toolchain})
