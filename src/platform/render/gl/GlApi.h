/*
 * Holds one list of OpenGL functions and builds from it a struct with a pointer for each. The list
 * is a macro that applies another macro to every entry: Api uses it to declare its members, and
 * Load uses it again to look them up, so the two cannot drift apart. An Api must be loaded while a
 * context is current, and its pointers may be called once Load has returned true.
 */
#pragma once
// OpenGL 3.3 core entry points, loaded through SDL. Private to the GL renderer's files.
#include <GL/glcorearb.h>

// Each entry gives the pointer type and the function's name without its gl prefix, which Load puts
// back. To add a function, add one entry; the member and its lookup follow. The type must be the
// one belonging to that function, because Load casts the address to it and the compiler cannot
// notice a mismatch. Every entry is required: if a driver lacks one, Load fails, so an optional
// function does not belong here. The order decides which missing name is reported first. Each line
// but the last needs its closing backslash, with nothing after it.
#define PR_GL_FUNCTIONS(X)                                                                        \
  X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETINTEGERVPROC, GetIntegerv) X(PFNGLGETERRORPROC, GetError) \
  X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear)         \
  X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc)           \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLDEPTHMASKPROC, DepthMask)                  \
  X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLCULLFACEPROC, CullFace) X(PFNGLFRONTFACEPROC, FrontFace)   \
  X(PFNGLSCISSORPROC, Scissor) X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLPIXELSTOREIPROC, PixelStorei) \
  X(PFNGLREADBUFFERPROC, ReadBuffer) X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                        \
  X(PFNGLCOLORMASKPROC, ColorMask) X(PFNGLFINISHPROC, Finish) X(PFNGLFLUSHPROC, Flush)              \
  X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLDELETETEXTURESPROC, DeleteTextures)                    \
  X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D)                            \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                  \
  X(PFNGLGENBUFFERSPROC, GenBuffers) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                        \
  X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)                              \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)    \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor) \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f) X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
  X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                      \
  X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                      \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram)            \
  X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLLINKPROGRAMPROC, LinkProgram)                        \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)            \
  X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                    \
  X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)              \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                 \
  X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f) \
  X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUNIFORM2IPROC, Uniform2i) \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                 \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                     \
  X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)    \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                 \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)    \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                         \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) X(PFNGLDRAWBUFFERPROC, DrawBuffer) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLSTENCILFUNCPROC, StencilFunc)                  \
  X(PFNGLSTENCILOPPROC, StencilOp) X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                        \
  X(PFNGLUNMAPBUFFERPROC, UnmapBuffer) X(PFNGLFENCESYNCPROC, FenceSync)                              \
  X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync) X(PFNGLDELETESYNCPROC, DeleteSync)

namespace pr::gl {

// A plain table of pointers that owns nothing, so copying it copies the addresses. Members are
// named without the prefix, and calls read like gl.BindBuffer(...). If Load fails on a new table,
// entries before the missing one are set and the rest stay null. On some platforms, Windows among
// them, addresses can depend on the context they were fetched from.
struct Api {
// Turns the entry for Clear into the member PFNGLCLEARPROC Clear, starting as null. This helper is
// undefined right after use to keep it from the including files, while PR_GL_FUNCTIONS stays
// defined because Load expands it too.
#define PR_GL_MEMBER(type, name) type name = nullptr;
  PR_GL_FUNCTIONS(PR_GL_MEMBER)
#undef PR_GL_MEMBER
  /// Loads every entry point from the current context; false names the first one missing.
  bool Load(const char** missing);
};

}  // namespace pr::gl
