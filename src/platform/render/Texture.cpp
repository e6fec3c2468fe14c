/*
 * Keeps an image's bytes on the CPU, lets them go once a renderer has them, and makes them again
 * on demand. LetGoOnceUploaded stores the recipe, Uploaded notes the version taken, and Trim frees
 * the bytes if that version is still the current one. Every read goes through pixels(), which
 * rebuilds freed bytes; every write goes through mutablePixels(), which also drops the recipe.
 * EncodePng widens coverage textures to RGBA before writing.
 */
#include "platform/render/Texture.h"

#include <stb_image_write.h>

#include <atomic>

namespace pr {
namespace {

// Counts up from 1 atomically, so textures made on different threads get different ids and 0 is
// never the first one given.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// The encoder's callback: context is the output vector EncodePng passes in, and bytes are
// appended, so output in several pieces would still join up.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> bytes, bool coverage)
    : coverage_(coverage), width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(bytes)),
      id_(NextId()) {
  // Makes the byte count fit the size whatever was passed: a 2×2 RGBA image given 12 bytes gets 4
  // zeros, a transparent last pixel, and extra bytes are cut off.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel(), 0);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  // Released pixels come with a recipe to call: Trim frees them only when there is one, and
  // mutablePixels rebuilds before dropping it.
  if (released_) {
    pixels_ = remake_();
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bytesPerPixel(), 0);
    released_ = false;
  }
  return pixels_;
}

std::vector<std::uint8_t>& Texture::mutablePixels() {
  // Must run before the recipe is cleared, since released bytes can be rebuilt only from it.
  pixels();
  remake_ = nullptr;
  return pixels_;
}

void Texture::LetGoOnceUploaded(std::function<std::vector<std::uint8_t>()> remake) { remake_ = std::move(remake); }

void Texture::Uploaded() {
  uploaded_ = version_;
  Trim();
}

void Texture::Trim() {
  // After Apply() raises the version from 1 to 2, an uploaded_ of 1 keeps the bytes here until a
  // renderer takes version 2.
  if (!remake_ || released_ || uploaded_ != version_) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height, std::vector<std::uint8_t> alpha) {
  return std::make_shared<Texture>(width, height, std::move(alpha), true);
}

std::shared_ptr<Texture> Texture::Filled(int width, int height, Color color) {
  auto texture = Create(width, height);
  std::uint8_t px[4] = {ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b), ChannelByte(color.a)};
  auto& bytes = texture->mutablePixels();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = px[i % 4];
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = Filled(1, 1, Color::White());
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  // Tested before pixels(), so a miss never rebuilds released bytes.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::vector<std::uint8_t>& bytes = pixels();
  if (coverage_) return Color::Bytes(255, 255, 255, bytes[static_cast<std::size_t>(y) * width_ + x]);
  // Rows lie one after another: in an image 4 wide, pixel (1, 2) is number 9 and starts at byte
  // 36.
  const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::vector<std::uint8_t>& bytes = mutablePixels();
  if (coverage_) {
    bytes[static_cast<std::size_t>(y) * width_ + x] = ChannelByte(color.a);
    return;
  }
  std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ChannelByte(color.r);
  p[1] = ChannelByte(color.g);
  p[2] = ChannelByte(color.b);
  p[3] = ChannelByte(color.a);
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  std::vector<std::uint8_t> out;
  if (texture.width() == 0 || texture.height() == 0) return out;
  std::vector<std::uint8_t> expanded;
  if (texture.coverage()) {
    // Starts all white and opaque, then replaces each fourth byte: a coverage of 128 becomes 255,
    // 255, 255, 128.
    expanded.assign(texture.pixels().size() * 4, 255);
    for (std::size_t i = 0; i < texture.pixels().size(); ++i) expanded[i * 4 + 3] = texture.pixels()[i];
  }
  const std::uint8_t* rgba = texture.coverage() ? expanded.data() : texture.pixels().data();
  stbi_write_png_to_func(AppendBytes, &out, texture.width(), texture.height(), 4, rgba, texture.width() * 4);
  return out;
}

}  // namespace pr
