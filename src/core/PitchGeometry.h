#pragma once
// The measures of the match stadium, metres. The pitch runs 105 m along x and 68 m along z,
// centred on the origin; the main camera looks along +z.

namespace pr {

inline constexpr float kHalfLength = 52.5f;  // goal line x
inline constexpr float kHalfWidth = 34.0f;   // touchline z
// The floor inside the bowl: the end stands' front rows at x = ±kStandFrontX, the far stand's at
// z = kStandFrontNorth; the near side is closed by a low wall at z = kSouthWall, and the near
// stand rises from kStandFrontSouth, far enough back that the match camera never sees it.
inline constexpr float kStandFrontX = 70.5f;
inline constexpr float kStandFrontNorth = 54.5f;
inline constexpr float kSouthWall = -50.5f;
inline constexpr float kStandFrontSouth = -67.0f;

}  // namespace pr
