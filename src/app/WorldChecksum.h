#pragma once
// A checksum of the world as a replay sees it: where every active object stands, the run's
// tally, the clock and the random generator. Two runs that agree on it have not parted.
#include <cstdint>

namespace pr {
class Engine;
}

namespace pr::app {

std::uint64_t WorldChecksum(Engine& engine);

}  // namespace pr::app
