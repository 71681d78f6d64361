# The header-alone build: every public header (a header of a room outside its internal/ folder)
# compiled on its own in a translation unit of two lines, the header included twice, with only
# what its room's library links. A header that leans on an include it does not make, or that
# cannot be included twice, fails here even when every file that includes it today happens to
# include the missing piece first, and headers that no source file includes get compiled too.
# Target `header_alone`, outside `all`; the test of the same name builds it.
function(tower_header_alone)
  foreach(layer engine framework game content app)
    file(GLOB rooms RELATIVE ${PROJECT_SOURCE_DIR}/${layer} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${layer}/*)
    foreach(room IN LISTS rooms)
      if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/${room})
        continue()
      endif()
      if(layer STREQUAL "app" AND room STREQUAL "tower")
        set(lib tower_host)
      else()
        set(lib ${layer}_${room})
      endif()
      if(NOT TARGET ${lib})
        continue()
      endif()
      file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
           ${PROJECT_SOURCE_DIR}/${layer}/${room}/*.h)
      set(units)
      foreach(header IN LISTS headers)
        set(unit ${PROJECT_BINARY_DIR}/header-alone/${header}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n#include \"${header}\"\n")
        list(APPEND units ${unit})
      endforeach()
      if(units)
        add_library(header_alone_${lib} OBJECT EXCLUDE_FROM_ALL ${units})
        target_link_libraries(header_alone_${lib} PRIVATE ${lib})
        list(APPEND all_rooms header_alone_${lib})
      endif()
    endforeach()
  endforeach()
  add_custom_target(header_alone DEPENDS ${all_rooms})
endfunction()
