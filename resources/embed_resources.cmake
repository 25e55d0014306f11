# karnoby_embed_resources(<target> <type> <name> <file> [<type> <name> <file>]...)
# Compiles each file into <target> as a resource of the program, found at run
# time with FindResourceA(module, name, type). A type is a string ("WAVE"),
# a number, or one of RT_ACCELERATOR, RT_DIALOG, RT_GROUP_ICON, RT_RCDATA;
# a name is a string ("SHOT") or a number (113). Files may be made by the
# build: list the target that makes them in the target's dependencies.
function(karnoby_resource_key value out)
  set(numbered RT_DIALOG 5 RT_ACCELERATOR 9 RT_RCDATA 10 RT_GROUP_ICON 14)
  list(FIND numbered ${value} index)
  if(index GREATER_EQUAL 0)
    math(EXPR index "${index} + 1")
    list(GET numbered ${index} value)
  endif()
  if(value MATCHES "^[0-9]+$")
    set(value "#${value}")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

function(karnoby_embed_resources target)
  set(entries ${ARGN})
  list(LENGTH entries count)
  math(EXPR remainder "${count} % 3")
  if(count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "karnoby_embed_resources(${target}): give type, name and file for each resource")
  endif()
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_file.cmake)
  set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  while(entries)
    list(POP_FRONT entries type name file)
    karnoby_resource_key(${type} type_key)
    karnoby_resource_key(${name} name_key)
    string(MAKE_C_IDENTIFIER "${type_key}_${name_key}" symbol)
    set(output ${generated_dir}/${symbol}.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DTYPE=${type_key} -DNAME=${name_key}
              -DSYMBOL=${symbol} -P ${script}
      DEPENDS ${file} ${script}
      COMMENT "Embedding resource ${type_key}/${name_key}"
      VERBATIM)
    target_sources(${target} PRIVATE ${output})
  endwhile()
  target_link_libraries(${target} PRIVATE platform_win32)
endfunction()
