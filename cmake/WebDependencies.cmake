# The libraries of the web build, under the same target names as the native build's, so that no
# room's CMakeLists.txt tells the two apart. SDL2, Bullet and FreeType were built from Debian's
# source packages by tools/web into TOWER_WEB_DEPS; the header-only libraries come from the
# Debian -dev packages' headers, each reached through a folder of its own (never /usr/include
# whole, whose C library headers would shadow emscripten's).
set(TOWER_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (tools/web deps)")
if(NOT EXISTS "${TOWER_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TOWER_WEB_DEPS=${TOWER_WEB_DEPS} holds no libSDL2.a: build with tools/web build")
endif()

set(web_headers ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(pair glm:/usr/include/glm nlohmann:/usr/include/nlohmann tweeny:/usr/include/tweeny
             stb_image_write.h:/usr/include/stb/stb_image_write.h)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} missing: tools/install-deps installs the header packages")
  endif()
  file(CREATE_LINK ${source} ${web_headers}/${name} SYMBOLIC)
endforeach()

# Coroutines and atomic shared pointers: see the headers in cmake/web/include.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/include/tower_web_library_gaps.h>")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches exceptions (a failed save, a damaged file, a throwing callback); emscripten
# leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(tower_web_interface name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}")
endfunction()

# Rooms ask pkg-config for optional extras (ALSA); the web build has none of the machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

set(deps ${TOWER_WEB_DEPS})
tower_web_interface(SDL2::SDL2 INCLUDES ${deps}/include/SDL2 LIBS ${deps}/lib/libSDL2.a)
tower_web_interface(PkgConfig::BULLET INCLUDES ${deps}/include/bullet
                    LIBS ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a
                         ${deps}/lib/libLinearMath.a)
tower_web_interface(Freetype::Freetype INCLUDES ${deps}/include/freetype2
                    LIBS ${deps}/lib/libfreetype.a)
tower_web_interface(glm::glm INCLUDES ${web_headers})
tower_web_interface(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
set(TWEENY_INCLUDE_DIR ${web_headers})
add_library(tower_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImplementation.c)
target_include_directories(tower_web_stb SYSTEM PUBLIC ${web_headers})
tower_web_interface(PkgConfig::STB INCLUDES ${web_headers} LIBS tower_web_stb)
# WebGL 2 is GL ES 3.0: emscripten's own headers, no loader.
tower_web_interface(PkgConfig::EPOXY)
# A page has no fontconfig: the font is packed with the page.
tower_web_interface(Fontconfig::Fontconfig)
tower_web_interface(Threads::Threads)
# The page's font, packed with it; the toolchain would otherwise look for it in emscripten's
# folders only.
find_file(TOWER_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
