# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order, so a new room
# joins the build without editing its layer's list.
function(tower_add_subfolders dir)
  file(GLOB lists RELATIVE ${PROJECT_SOURCE_DIR}/${dir} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(sub ${l} DIRECTORY)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir}/${sub} ${PROJECT_BINARY_DIR}/${dir}/${sub})
  endforeach()
endfunction()

# tower_library(NAME DEPS a b c): one static library from the .cpp files of the folder and of its
# internal/ folder. Headers are included by their path from the repository root
# ("engine/core/Object.h"); those in internal/ belong to the room alone (tools/check-layers).
function(tower_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/internal/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  tower_record_links(${name})
endfunction()

# Writes the libraries `target` links, one a line, into links/<target>.txt of the build folder
# once the whole project is configured, so that tools/check-layers can tell an include of a room
# the target links from one that only compiles because every header sits under one root.
function(tower_record_links target)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/links/${target}.txt
       CONTENT "$<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,\n>\n")
endfunction()

# tower_test(NAME LIBS a b LABELS l1 l2): one GoogleTest program from the folder's .cpp files;
# every test in it carries all the labels.
function(tower_test name)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  # Parameter values stay out of the test names: they are byte dumps for most structs.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES)
  if(A_LABELS)
    tower_label_discovered_tests(${name} "${A_LABELS}")
  endif()
endfunction()

# Gives every test discovered in program `name` the list `labels`. Discovery's own PROPERTIES
# pass through several rounds of list splitting, which leave only the first label, so the
# labels are set by a script CTest reads after the discovered tests, from the test list
# discovery fills in.
function(tower_label_discovered_tests name labels)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${script} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} "
                       "PROPERTIES LABELS [==[${labels}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tower_bench(NAME LIBS a b): one Google Benchmark program.
function(tower_bench name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()
