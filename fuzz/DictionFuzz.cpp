// Arbitrary bytes as a localisation resource: the loader must never crash, hang or leave the
// dictionary half-built on a document it rejects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Diction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view document(reinterpret_cast<const char*>(data), size);
  const pr::Diction::LoadResult result = pr::Diction::LoadFromText(document);
  if (result == pr::Diction::LoadResult::NotWellFormed && !pr::Diction::dictionary.empty()) std::abort();
  for (const auto& [key, text] : pr::Diction::dictionary) {
    if (pr::Diction::Lookup(key) != text) std::abort();
  }
  return 0;
}
