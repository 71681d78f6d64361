# What the libFuzzer targets share. Each fuzz/<name> folder includes this file and makes the
# target fuzz_<name> with tower_fuzzer; tools/fuzz-smoke builds and runs every one of them.
include_guard(GLOBAL)

set(TOWER_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)

# Coverage instrumentation and the sanitizers for the libraries an input reaches, so that
# libFuzzer can steer by what happens inside them. Two targets may name the same library; it is
# instrumented once. Whatever links an instrumented library then needs the sanitizer runtimes.
function(tower_fuzz_instrument)
  foreach(lib IN LISTS ARGN)
    get_property(done TARGET ${lib} PROPERTY TOWER_FUZZ_INSTRUMENTED)
    if(done)
      continue()
    endif()
    set_property(TARGET ${lib} PROPERTY TOWER_FUZZ_INSTRUMENTED ON)
    target_compile_options(${lib} PRIVATE ${TOWER_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
    target_link_options(${lib} INTERFACE ${TOWER_FUZZ_FLAGS})
  endforeach()
endfunction()

# tower_fuzzer(NAME SOURCES a.cpp LIBS x y INSTRUMENT x): a libFuzzer program. LIBS are linked;
# INSTRUMENT lists those of them (and of their dependencies) whose code the input drives.
function(tower_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;INSTRUMENT" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "${name} needs clang (CXX=clang++); not built")
    return()
  endif()
  tower_fuzz_instrument(${A_INSTRUMENT})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TOWER_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE ${TOWER_FUZZ_FLAGS} -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()
