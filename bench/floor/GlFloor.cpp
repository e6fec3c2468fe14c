// The least a window of ours can cost: SDL2, the same OpenGL 3.3 core context the game asks for,
// one shader and one triangle drawn each frame for a few seconds. What this process holds resident
// is the driver's and the libraries' floor, out of the game's reach; scripts/memory-profile runs
// it beside the game.
//   pitchrun_gl_floor [seconds] [width height]
#include <SDL.h>
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace {

// Each entry pairs a function pointer type with a GL name minus its "gl" prefix. The list is
// expanded twice, once to declare the pointers and once to load them, so an entry added here gets
// both and the two cannot drift apart.
#define FLOOR_GL_FUNCTIONS(X)                                                              \
  X(PFNGLCREATESHADERPROC, CreateShader)                                                   \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                   \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                                 \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                 \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                                   \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                     \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                   \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                       \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                             \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                             \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                       \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                       \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                     \
  X(PFNGLCLEARPROC, Clear)                                                                 \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                       \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)

// Clear, for example, becomes "PFNGLCLEARPROC Clear = nullptr;". The pointers stay null until
// LoadGl fills them, so no GL call may come before it.
#define FLOOR_DECLARE(type, name) type name = nullptr;
FLOOR_GL_FUNCTIONS(FLOOR_DECLARE)
#undef FLOOR_DECLARE

bool LoadGl() {
  bool all = true;
// #name turns the entry into text, so Clear is looked up as "glClear". The assignment stands apart
// from the test, so one missing function does not stop the rest from being loaded.
#define FLOOR_LOAD(type, name)                                                  \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
  all = all && name != nullptr;
  FLOOR_GL_FUNCTIONS(FLOOR_LOAD)
#undef FLOOR_LOAD
  return all;
}

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); })";
const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(0.2, 0.7, 0.3, 1.0); })";

// Compile status is not read here: a shader that failed to compile makes the program fail to link,
// which main checks.
GLuint Compile(GLenum stage, const char* source) {
  GLuint shader = CreateShader(stage);
  ShaderSource(shader, 1, &source, nullptr);
  CompileShader(shader);
  return shader;
}

int Fail(const char* what) {
  std::fprintf(stderr, "pitchrun_gl_floor: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  // The size counts only when both numbers are given: "5 800" runs five seconds at 1280x720.
  const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  const int height = argc > 3 ? std::atoi(argv[3]) : 720;
  // The game's own window and context, so the floor asks the driver for exactly what it does.
  pr::WindowOptions options;
  options.title = "floor";
  // atoi gives 0 for text that is not a number, so that and negative sizes fall back to the
  // default, each dimension on its own.
  options.width = width > 0 ? width : 1280;
  options.height = height > 0 ? height : 720;
  options.resizable = false;
  std::string why;
  std::unique_ptr<pr::Window> window = pr::Window::Open(options, &why);
  if (!window) {
    std::fprintf(stderr, "pitchrun_gl_floor: %s\n", why.c_str());
    return 1;
  }
  // This must follow Window::Open, because SDL looks up GL functions for a current context.
  if (!LoadGl()) return Fail("missing OpenGL functions");

  GLuint program = CreateProgram();
  AttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
  AttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
  LinkProgram(program);
  GLint linked = 0;
  GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return Fail("the shader did not link");

  const float triangle[] = {-0.6f, -0.5f, 0.6f, -0.5f, 0.0f, 0.6f};
  GLuint vao = 0, vbo = 0;
  // A core profile context draws nothing without a vertex array bound. It records the attribute
  // setup below and stays bound, so the loop need not repeat it.
  GenVertexArrays(1, &vao);
  BindVertexArray(vao);
  GenBuffers(1, &vbo);
  BindBuffer(GL_ARRAY_BUFFER, vbo);
  BufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
  EnableVertexAttribArray(0);
  // Two floats a vertex, with stride 0 meaning tightly packed: the six floats make three vertices.
  // The call takes its data from the buffer bound at that moment, so BindBuffer has to come first.
  VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  // Zero seconds puts the end at the current time, so the loop draws no frame.
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  // Paced like the game, so the driver's threads work as often as they do there.
  while (SDL_GetTicks64() < end) {
    SDL_Event event;
    // The whole queue is drained each frame, and a quit request ends the run early, still as a
    // success.
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) return 0;
    ClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UseProgram(program);
    DrawArrays(GL_TRIANGLES, 0, 3);
    window->Swap();
    // The wait comes on top of the drawing and the swap, so the rate stays at or below about 30
    // frames a second, some 300 in the default ten seconds.
    SDL_Delay(33);
  }
  return 0;
}
