// Pictures written off the frame's thread: each file appears whole, a second replaces the first.
#include "platform/render/PngFileWriter.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

namespace pr::test {
namespace {

TEST(PngFileWriter, ASecondPictureReplacesTheFirstWholeAndLeavesNoTemporaryFile) {
  // The process id keeps test runs at the same time out of each other's directory, and clearing it
  // first removes leftovers that would upset the file count.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pitchrun-png-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "shared img.png";
  PngFileWriter writer;
  writer.Write(Texture::Filled(64, 32, Color{1, 0, 0, 1}), file);
  // Write hands the picture over and Flush waits for it, so the first file is finished before the
  // second is queued.
  writer.Flush();
  // A different size and colour, so the file read back can be told from the first.
  writer.Write(Texture::Filled(40, 20, Color{0, 0, 1, 1}), file);
  writer.Flush();
  EXPECT_EQ(writer.written(), 2u);
  int w = 0, h = 0, channels = 0;
  // Asking for four channels fixes the layout at RGBA, which puts blue at pixels[2].
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[2], 255) << "the second picture's blue";
  stbi_image_free(pixels);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}

TEST(PngFileWriter, AFileThatCannotBeWrittenIsReportedAndTheWriterGoesOn) {
  PngFileWriter writer;
  // Capture has to start before Write, because the failure may be reported at any moment up to the
  // end of Flush.
  testing::internal::CaptureStderr();
  writer.Write(Texture::Filled(4, 4, Color::White()), "/nonexistent-dir/x.png");
  writer.Flush();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("x.png"), std::string::npos) << said;
  // A failed picture is not counted as written, and lastError keeps the reason.
  EXPECT_EQ(writer.written(), 0u);
  EXPECT_FALSE(writer.lastError().empty());
}

}  // namespace
}  // namespace pr::test
