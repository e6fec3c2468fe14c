/*
 * Fills an Api's function pointers from the current OpenGL context, stopping at the first one SDL
 * cannot find.
 */
#include "platform/render/gl/GlApi.h"

#include <SDL.h>

namespace pr::gl {

bool Api::Load(const char** missing) {
// For Clear this looks up glClear; the name reported through missing is a string literal, so
// nobody has to free it.
#define PR_GL_LOAD(type, name)                                              \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));         \
  if (!name) {                                                              \
    if (missing) *missing = "gl" #name;                                     \
    return false;                                                           \
  }
  PR_GL_FUNCTIONS(PR_GL_LOAD)
#undef PR_GL_LOAD
  return true;
}

}  // namespace pr::gl
