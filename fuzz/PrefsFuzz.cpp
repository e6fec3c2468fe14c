// Arbitrary bytes as a saved store: opening must end in a usable store (as it was, read-only, or
// fresh after moving the file aside) or a clean refusal, never a crash; whatever opened must read,
// list and take a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/Prefs.h"

namespace {

std::filesystem::path ScratchDir() {
  // tmpfs where there is one: the store syncs every write.
  std::filesystem::path root = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::filesystem::path dir = root / ("pitchrun-fuzz-prefs-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = ScratchDir();
  std::filesystem::path file = dir / "prefs.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pr::Prefs::OpenResult result = pr::Prefs::Open(file);
  if (result == pr::Prefs::OpenResult::Failed) {
    if (pr::Prefs::IsOpen()) std::abort();
  } else {
    for (const auto& entry : pr::Prefs::All()) {
      if (!pr::Prefs::HasKey(entry.key)) std::abort();
    }
    for (const char* key : {"Money", "BestTime", "Settings_Lang", "first", "0"}) {
      (void)pr::Prefs::GetInt(key);
      (void)pr::Prefs::GetFloat(key);
      (void)pr::Prefs::GetString(key);
    }
    pr::Prefs::SetInt("Money", 501);
    if (pr::Prefs::GetInt("Money") != 501) std::abort();
  }
  pr::Prefs::Close();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  return 0;
}
