// Render targets read back without a stall: the pixels are copied into a buffer behind the
// frame's other work and picked up at the start of a later frame, turned top row first as they
// are copied out.
#include <algorithm>

#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace pr {
namespace {

/// Frames a read-back may take before the next frame waits for it.
constexpr long long kMostFramesToWait = 3;

}  // namespace

// `done` runs before this returns when the target has no GL side yet, with a new texture of the
// target's size; otherwise FinishReads calls it later.
void GlRenderer::ReadTargetLater(const RenderTarget& target, std::function<void(std::shared_ptr<Texture>)> done) {
  Impl& r = *impl_;
  auto it = r.targets.find(target.id());
  if (it == r.targets.end()) {
    done(Texture::Create(target.width(), target.height()));
    return;
  }
  auto& gl = r.gl;
  Impl::PendingRead read;
  read.size = it->second.size;
  read.frame = r.frame;
  read.done = std::move(done);
  gl.GenBuffers(1, &read.buffer);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
  // Null data only reserves the space, four bytes a pixel: 1920 by 1080 takes 8,294,400 bytes.
  gl.BufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(read.size.width) * read.size.height * 4, nullptr,
                GL_STREAM_READ);
  gl.BindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
  gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  // With a pack buffer bound, the last argument is an offset into it: null means its start, and
  // the call need not wait for the pixels.
  gl.ReadPixels(0, 0, read.size.width, read.size.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Placed after the copy, so once it signals the buffer holds the whole picture.
  read.fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  r.reads.push_back(std::move(read));
}

void GlRenderer::FinishReads(bool wait) {
  Impl& r = *impl_;
  auto& gl = r.gl;
  // Finished reads are moved out first and their callbacks run after the erase, so a callback that
  // asks for another read does not change the list while it is being walked.
  std::vector<Impl::PendingRead> arrived;
  std::erase_if(r.reads, [&](Impl::PendingRead& p) {
    // A read from frame 10 is only polled in frames 11 and 12; from frame 13 on it is waited for,
    // up to a second. A late read is taken even if that wait times out, and mapping its buffer
    // then waits for the copy.
    const bool late = wait || r.frame - p.frame >= kMostFramesToWait;
    const GLenum status = gl.ClientWaitSync(p.fence, GL_SYNC_FLUSH_COMMANDS_BIT, late ? GLuint64{1000000000} : 0);
    if (status != GL_ALREADY_SIGNALED && status != GL_CONDITION_SATISFIED && !late) return false;
    arrived.push_back(std::move(p));
    return true;
  });
  for (Impl::PendingRead& p : arrived) {
    const std::size_t stride = static_cast<std::size_t>(p.size.width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(p.size.height);
    // Zeroed, so if mapping fails `done` still gets a texture of the right size, all transparent
    // black.
    std::vector<std::uint8_t> pixels(bytes, 0);
    gl.BindBuffer(GL_PIXEL_PACK_BUFFER, p.buffer);
    if (const auto* mapped = static_cast<const std::uint8_t*>(
            gl.MapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT))) {
      // GL's first row is the bottom one: at height 4, row 0 of the result comes from mapped row
      // 3.
      for (int y = 0; y < p.size.height; ++y)
        std::copy_n(mapped + static_cast<std::size_t>(p.size.height - 1 - y) * stride, stride,
                    pixels.data() + static_cast<std::size_t>(y) * stride);
      gl.UnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    gl.DeleteSync(p.fence);
    gl.DeleteBuffers(1, &p.buffer);
    p.done(Texture::Create(p.size.width, p.size.height, std::move(pixels)));
  }
}

}  // namespace pr
