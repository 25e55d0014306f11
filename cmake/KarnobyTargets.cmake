# Helpers that keep each folder's CMakeLists.txt to a few lines.

# Adds every direct sub-folder of DIR that has a CMakeLists.txt.
function(karnoby_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# karnoby_library(NAME [PUBLIC_INCLUDE dir...] [LIBS lib...])
# A static library of every .cpp under the current folder (recursively,
# the program entry main.cpp excluded), so adding a source file needs no edit of the list.
function(karnoby_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_INCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder of headers only.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${ARG_PUBLIC_INCLUDE} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${ARG_LIBS})
endfunction()

# karnoby_test(NAME SOURCES src... [LIBS lib...] [LABELS label...] [ENV VAR=value...])
# One GoogleTest executable; each test case becomes a CTest test.
# Labels: "window" needs an X display, "e2e" drives the built program; each
# such test gets a virtual display of its own (cmake/with_display.sh), so they
# run in parallel without sharing keyboard focus. Unlabelled tests are headless.
# Every test process gets a temporary folder of its own (TMPDIR), kept under
# build/test-scratch/ only when it holds pictures.
function(karnoby_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set(env SDL_AUDIODRIVER=dummy KARNOBY_MESSAGEBOX=auto ${ARG_ENV})
  # gtest_discover_tests drops all but the first entry of a list given in
  # PROPERTIES, so the environment reaches each test through a launcher.
  set(launcher ${CMAKE_COMMAND} -E env KARNOBY_SCRATCH_ROOT=${CMAKE_BINARY_DIR}/test-scratch ${env}
      ${CMAKE_SOURCE_DIR}/cmake/with_scratch_folder.sh)
  if(ARG_LABELS MATCHES "window|e2e")
    set(launcher ${CMAKE_SOURCE_DIR}/cmake/with_display.sh ${launcher})
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  set(properties TIMEOUT 300)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties})
endfunction()

# karnoby_benchmark(NAME SOURCES src... [LIBS lib...])
# A program that prints timings; built with the tests, never run by CTest.
function(karnoby_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
