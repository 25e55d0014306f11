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

# karnoby_include_root(TARGET SCOPE FOLDER...)
# Gives TARGET an include root of its own in the build tree that holds only
# the given folders of the repository (e.g. "game" or "platform/d3d9/src"),
# linked to their sources. Includes keep the spelling "folder/file.h", and a
# target sees the headers of the libraries it links and of no other.
function(karnoby_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# karnoby_library(NAME [PUBLIC_INCLUDE dir...] [LIBS lib...])
# A static library of every .cpp under the current folder (recursively,
# the program entry main.cpp excluded), so adding a source file needs no edit
# of the list. Its headers are reached as "folder/file.h" through an include
# root of its own; a platform library gives its public folder instead.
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
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${name} ${scope} ${ARG_PUBLIC_INCLUDE})
  else()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    karnoby_include_root(${name} ${scope} ${folder})
  endif()
  target_link_libraries(${name} ${scope} ${ARG_LIBS})
endfunction()

# karnoby_internal_headers(NAME LIBRARY FOLDER)
# An interface target for the headers of LIBRARY that only the platform and
# the tests use, reached as "FOLDER/file.h" by those that link NAME.
function(karnoby_internal_headers name library folder)
  add_library(${name} INTERFACE)
  karnoby_include_root(${name} INTERFACE ${folder})
  target_link_libraries(${name} INTERFACE ${library})
endfunction()

# Gives a test target the headers of its own test folder, as "tests/folder/file.h".
function(karnoby_test_folder_root name scope)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  karnoby_include_root(${name} ${scope} ${folder})
endfunction()

# karnoby_test_library(NAME SOURCES src... [LIBS lib...])
# A static library of test helpers, reached as "tests/folder/file.h" by what
# links it, with the header-only helpers of tests/support.
function(karnoby_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  karnoby_test_folder_root(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} karnoby_test_helpers)
endfunction()

# karnoby_test(NAME SOURCES src... [LIBS lib...] [LABELS label...] [ENV VAR=value...])
# One GoogleTest executable; each test case becomes a CTest test. Every test
# has the header-only helpers of tests/support (karnoby_test_helpers).
# Labels: "window" needs an X display, "e2e" drives the built program; each
# such test gets a virtual display of its own (cmake/with_display.sh), so they
# run in parallel without sharing keyboard focus. Unlabelled tests are headless.
# Every test process gets a temporary folder of its own (TMPDIR), kept under
# build/test-scratch/ only when it holds pictures.
function(karnoby_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  karnoby_test_folder_root(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} karnoby_test_helpers GTest::gtest GTest::gtest_main)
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
  karnoby_test_folder_root(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
