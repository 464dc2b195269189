# Compresses `source` into `output_dir` with gzip -9n (no name or time stamp inside, so every build of it is the same
# bytes), under a target every build makes, and sets the variable named `output` to the compressed file.
function(tavrik_compress target source output_dir output)
  get_filename_component(name ${source} NAME)
  set(compressed ${output_dir}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND gzip -9n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  add_custom_target(${target} ALL DEPENDS ${compressed})
  set(${output} ${compressed} PARENT_SCOPE)
endfunction()
