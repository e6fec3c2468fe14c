/*
 * Compiles and links the renderer's shader programs and keeps them for reuse. BuildPrograms makes
 * the fixed ones and a few mesh builds at start and fails if one of them does; MeshProgram makes
 * further mesh builds when a draw first asks for them and stores them by variant key. Uniform
 * locations and the program in use are remembered too, which spares repeated GL calls. Error text
 * comes back through `why`.
 */
#include <string>

#include "platform/device/Device.h"
#include "platform/render/gl/GlMeshVariant.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/gl/GlShaders.h"

namespace pr {

GLint GlRenderer::Impl::U(gl::Program& p, const char* name) {
  auto it = p.locations.find(name);
  if (it != p.locations.end()) return it->second;
  // A name the program lacks gives -1, which is remembered as well. GL ignores uploads to -1, so
  // callers may set uniforms that a build has compiled out.
  GLint loc = gl.GetUniformLocation(p.id, name);
  p.locations.emplace(name, loc);
  return loc;
}

GLuint GlRenderer::Impl::Compile(GLenum type, const char* source, std::string* why) {
  GLuint s = gl.CreateShader(type);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (why) *why = std::string("shader does not compile: ") + log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

bool GlRenderer::Impl::Link(gl::Program& p, const char* vs, const char* fs, std::string* why, const char* defines) {
  // GLSL wants #version ahead of everything else, so the defines go between it and the source.
  std::string vertex = std::string("#version 330 core\n") + defines + vs;
  std::string fragment = std::string("#version 330 core\n") + defines + fs;
  GLuint v = Compile(GL_VERTEX_SHADER, vertex.c_str(), why);
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fragment.c_str(), why) : 0;
  if (!v || !f) return false;
  p.id = gl.CreateProgram();
  gl.AttachShader(p.id, v);
  gl.AttachShader(p.id, f);
  gl.LinkProgram(p.id);
  // GL keeps an attached shader alive until its program is deleted, so these handles can go now.
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
    if (why) *why = std::string("shaders do not link: ") + log;
    // The id stays set after a failed link, while a failed compile leaves it untouched;
    // MakeMeshProgram checks it to know whether there is a program to delete.
    return false;
  }
  return true;
}

gl::Program* GlRenderer::Impl::MakeMeshProgram(const MeshVariant& v, std::string* why) {
  gl::Program p;
  std::string defines = v.Defines();
  // `flat` is tested first because flat variants have `depth` set as well and would otherwise get
  // the depth shader.
  const char* fragment = v.flat ? gl::kFlatFragment : v.depth ? gl::kDepthFragment : gl::kMeshFragment;
  if (!Link(p, gl::kMeshVertex, fragment, why, defines.c_str())) {
    if (p.id) gl.DeleteProgram(p.id);
    return nullptr;
  }
  return &meshPrograms.emplace(v.Key(), std::move(p)).first->second;
}

gl::Program* GlRenderer::Impl::MeshProgram(const MeshVariant& v) {
  auto it = meshPrograms.find(v.Key());
  // An entry with id 0 marks a build that failed before: its draws are skipped without compiling
  // or logging again every frame.
  if (it != meshPrograms.end()) return it->second.id ? &it->second : nullptr;
  std::string why;
  if (gl::Program* made = MakeMeshProgram(v, &why)) return made;
  Device::DebugLog("mesh shader variant " + std::to_string(v.Key()) + " left out: " + why);
  meshPrograms.emplace(v.Key(), gl::Program{});
  return nullptr;
}

void GlRenderer::Impl::Use(const gl::Program& p) {
  // This holds only while `usedProgram` matches GL's state, so a program switched elsewhere must
  // be recorded there too.
  if (usedProgram != p.id) gl.UseProgram(p.id);
  usedProgram = p.id;
}

bool GlRenderer::Impl::BuildPrograms(std::string* why) {
  if (!Link(sky, gl::kSkyVertex, gl::kSkyFragment, why, gl::kSkyHaze) ||
      !Link(skyGrid, gl::kSkyGridVertex, gl::kSkyGridFragment, why, gl::kSkyHaze) ||
      !Link(quad, gl::kQuadVertex, gl::kQuadFragment, why) || !Link(ui, gl::kUiVertex, gl::kUiFragment, why) ||
      !Link(uiPlain, gl::kUiVertex, gl::kUiPlainFragment, why))
    return false;
  // The rest are built on first use; these check the mesh source at start.
  MeshVariant everything;
  everything.shadowed = everything.fog = everything.mix = everything.wave = everything.sway = true;
  MeshVariant bakedDepth;
  bakedDepth.baked = bakedDepth.depth = bakedDepth.wave = bakedDepth.sway = true;
  // The programs made here stay in the map, so a draw that needs one of these variants finds it
  // ready.
  for (const MeshVariant& v : {MeshVariant{}, everything, bakedDepth, GroundShadowVariant(Material{})})
    if (!MakeMeshProgram(v, why)) return false;
  return true;
}

}  // namespace pr
