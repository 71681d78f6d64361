/* Debian's libstb holds the implementations for native builds; the web build compiles the ones
   the engine uses from the same headers. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
