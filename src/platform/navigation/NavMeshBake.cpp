#include "platform/navigation/NavMeshBake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace pr {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr float kMaxBakeCells = 260000;  // about a pitch with its run-off at the default cell size

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

/// A flat walkable face over every column of the grid: all columns get the same span, so it is
/// written straight in instead of being clipped against each cell.
struct Sheet {
  std::size_t beforeTri;  // where it falls in the triangle order: merges depend on that order
  float tris[2][9];
  unsigned char area;
};

struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<Sheet> sheets;
};

/// What the faces are cut against: the grid's columns (x, z) and how low a face may lie and
/// still matter.
struct Cut {
  float minX, minZ, maxX, maxZ;
  /// A face that is not walkable and lies wholly below this is neither floor, ceiling nor step
  /// for anything walkable (all of which stands on ground higher up): it is left out.
  float dropBelow = -1e30f;
};

Vec3 Corner(const NavBox& b, int i) {
  Vec3 local{(i & 1) ? b.halfExtents.x : -b.halfExtents.x, (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
             (i & 4) ? b.halfExtents.z : -b.halfExtents.z};
  return b.center + b.rotation * local;
}

Bounds BoxBounds(const NavBox& b) {
  Bounds out{Corner(b, 0), Corner(b, 0)};
  for (int i = 1; i < 8; ++i) {
    Vec3 c = Corner(b, i);
    out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y), std::min(out.min.z, c.z)};
    out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y), std::max(out.max.z, c.z)};
  }
  return out;
}

bool Overlaps(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
         a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face as a quad, counter-clockwise from outside.
constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};

bool Walkable(const NavBox& b, const Vec3* c, int a, int p, int q, float minUpNormal) {
  return b.ground && Cross(c[p] - c[a], c[q] - c[a]).Normalized().y >= minUpNormal;
}

/// Whether the quad, seen from above, holds the whole rectangle.
bool Covers(const Vec3* c, const int* f, const Cut& cut) {
  const Vec2 corners[4] = {{cut.minX, cut.minZ}, {cut.maxX, cut.minZ}, {cut.maxX, cut.maxZ}, {cut.minX, cut.maxZ}};
  for (Vec2 p : corners) {
    bool left = false, right = false;
    for (int i = 0; i < 4; ++i) {
      Vec3 a = c[f[i]], e = c[f[(i + 1) % 4]] - a;
      float side = e.x * (p.y - a.z) - e.z * (p.x - a.x);
      left = left || side >= 0;
      right = right || side <= 0;
    }
    if (left && right) return false;
  }
  return true;
}

/// The box's twelve triangles, wound counter-clockwise seen from outside; only an upward face of
/// ground is walkable.
void AddBox(Geometry& g, const NavBox& b, float minUpNormal, const Cut& cut) {
  int base = static_cast<int>(g.verts.size() / 3);
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) {
    c[i] = Corner(b, i);
    g.verts.insert(g.verts.end(), {c[i].x, c[i].y, c[i].z});
  }
  for (const auto& f : kFaces) {
    bool flat = c[f[0]].y == c[f[1]].y && c[f[0]].y == c[f[2]].y && c[f[0]].y == c[f[3]].y;
    if (flat && Walkable(b, c, f[0], f[1], f[2], minUpNormal) && Walkable(b, c, f[0], f[2], f[3], minUpNormal) &&
        Covers(c, f, cut)) {
      Sheet& sheet = g.sheets.emplace_back(Sheet{g.areas.size(), {}, RC_WALKABLE_AREA});
      for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) {
          Vec3 v = c[f[k == 0 ? 0 : k + t]];
          std::copy(&v.x, &v.x + 3, sheet.tris[t] + 3 * k);
        }
      continue;
    }
    for (int t = 0; t < 2; ++t) {
      int a = f[0], p = f[1 + t], q = f[2 + t];
      bool walkable = Walkable(b, c, a, p, q, minUpNormal);
      if (!walkable && std::max({c[a].y, c[p].y, c[q].y}) < cut.dropBelow) continue;
      g.tris.insert(g.tris.end(), {base + a, base + p, base + q});
      g.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
  }
}

/// The lowest point of any walkable face.
float LowestFloor(const std::vector<const NavBox*>& boxes, float minUpNormal) {
  float lowest = 1e30f;
  for (const NavBox* b : boxes) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) c[i] = Corner(*b, i);
    for (const auto& f : kFaces)
      for (int t = 0; t < 2; ++t)
        if (Walkable(*b, c, f[0], f[1 + t], f[2 + t], minUpNormal))
          lowest = std::min({lowest, c[f[0]].y, c[f[1 + t]].y, c[f[2 + t]].y});
  }
  return lowest;
}

bool RasterizeRun(rcContext& ctx, const Geometry& g, std::size_t from, std::size_t to, rcHeightfield& hf, int climb) {
  if (from >= to) return true;
  return rcRasterizeTriangles(&ctx, g.verts.data(), static_cast<int>(g.verts.size() / 3), g.tris.data() + 3 * from,
                              g.areas.data() + from, static_cast<int>(to - from), hf, climb);
}

/// The sheet's span is found by rasterizing it into a single column like the grid's first one,
/// so its height snaps exactly as the grid's own would, then copied into every column.
bool FillSheet(rcContext& ctx, const Sheet& sheet, rcHeightfield& hf, int climb) {
  RecastPtr<rcHeightfield> probe(rcAllocHeightfield());
  const float probeMax[3] = {hf.bmin[0] + hf.cs, hf.bmax[1], hf.bmin[2] + hf.cs};
  if (!probe || !rcCreateHeightfield(&ctx, *probe, 1, 1, hf.bmin, probeMax, hf.cs, hf.ch)) return false;
  const unsigned char areas[2] = {sheet.area, sheet.area};
  if (!rcRasterizeTriangles(&ctx, &sheet.tris[0][0], areas, 2, *probe, climb)) return false;
  for (const rcSpan* s = probe->spans[0]; s; s = s->next)
    for (int z = 0; z < hf.height; ++z)
      for (int x = 0; x < hf.width; ++x)
        if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(s->smin), static_cast<unsigned short>(s->smax),
                       static_cast<unsigned char>(s->area), climb))
          return false;
  return true;
}

bool Rasterize(rcContext& ctx, const Geometry& g, rcHeightfield& hf, int climb) {
  std::size_t done = 0;
  for (const Sheet& sheet : g.sheets) {
    if (!RasterizeRun(ctx, g, done, sheet.beforeTri, hf, climb) || !FillSheet(ctx, sheet, hf, climb)) return false;
    done = sheet.beforeTri;
  }
  return RasterizeRun(ctx, g, done, g.areas.size(), hf, climb);
}

/// Convex outline of the box seen from above, counter-clockwise, as Recast's x, y, z triples.
std::vector<float> Footprint(const NavBox& b) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 8; ++i) {
    Vec3 c = Corner(b, i);
    pts.push_back({c.x, c.z});
  }
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 c) { return a.x < c.x || (a.x == c.x && a.y < c.y); });
  auto cross = [](Vec2 o, Vec2 a, Vec2 c) { return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x); };
  std::vector<Vec2> hull(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  std::vector<float> out;
  for (Vec2 p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
  return out;
}

/// Top of the ground box with the largest footprint.
float MainGroundTop(const std::vector<NavBox>& boxes) {
  float best = -1, top = 0;
  for (const NavBox& b : boxes) {
    if (!b.ground) continue;
    Bounds bb = BoxBounds(b);
    float footprint = bb.Size().x * bb.Size().z;
    if (footprint > best) {
      best = footprint;
      top = bb.max.y;
    }
  }
  return top;
}

// --- the bake's stages, in order ----------------------------------------------------------------

/// The ground's bounds, clipped to the settings' bake area; nothing when there is no ground in it.
std::optional<Bounds> GroundArea(const std::vector<NavBox>& boxes, const NavMeshSettings& s) {
  bool anyGround = false;
  Bounds area{};
  for (const NavBox& b : boxes) {
    if (!b.ground) continue;
    Bounds bb = BoxBounds(b);
    if (!anyGround) area = bb;
    area.min = {std::min(area.min.x, bb.min.x), std::min(area.min.y, bb.min.y), std::min(area.min.z, bb.min.z)};
    area.max = {std::max(area.max.x, bb.max.x), std::max(area.max.y, bb.max.y), std::max(area.max.z, bb.max.z)};
    anyGround = true;
  }
  if (!anyGround) return std::nullopt;
  if (s.bakeArea) {
    area.min = {std::max(area.min.x, s.bakeArea->min.x), area.min.y, std::max(area.min.z, s.bakeArea->min.z)};
    area.max = {std::min(area.max.x, s.bakeArea->max.x), area.max.y, std::min(area.max.z, s.bakeArea->max.z)};
    if (area.min.x >= area.max.x || area.min.z >= area.max.z) return std::nullopt;
  }
  area.max.y += s.agentHeight;
  return area;
}

/// The voxel grid over the area and the agents' measures in cells.
rcConfig GridConfig(const Bounds& area, const std::vector<NavBox>& boxes, const NavMeshSettings& s) {
  rcConfig cfg{};
  // Coarser cells for a huge floor, so a bake never takes long whatever the scene.
  float cellsAtSize = (area.max.x - area.min.x + 2) * (area.max.z - area.min.z + 2) / (s.cellSize * s.cellSize);
  cfg.cs = cellsAtSize > kMaxBakeCells ? s.cellSize * std::sqrt(cellsAtSize / kMaxBakeCells) : s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = area.min.x - 1;
  // The grid starts a whole number of cells below the main ground's top, so that surface bakes
  // at an exact height (one cell above it, which NavigationSystem takes off again).
  float groundTop = MainGroundTop(boxes);
  cfg.bmin[1] = groundTop - std::ceil((groundTop - (area.min.y - 1)) / cfg.ch) * cfg.ch;
  cfg.bmin[2] = area.min.z - 1;
  cfg.bmax[0] = area.max.x + 1;
  cfg.bmax[1] = area.max.y;
  cfg.bmax[2] = area.max.z + 1;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

/// The faces of every box that reaches into the grid, and the obstacles among those boxes.
Geometry GridGeometry(const std::vector<NavBox>& boxes, const rcConfig& cfg, const NavMeshSettings& s,
                      std::vector<const NavBox*>& obstacles) {
  Bounds grid{{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}};
  float minUp = std::cos(s.maxSlope * kDeg2Rad);
  std::vector<const NavBox*> inGrid;
  for (const NavBox& b : boxes) {
    if (!Overlaps(BoxBounds(b), grid)) continue;
    inGrid.push_back(&b);
    if (!b.ground) obstacles.push_back(&b);
  }
  // A cell's margin round the columns: a sheet must reach past every cell it stands in for.
  Cut cut{cfg.bmin[0] - cfg.cs, cfg.bmin[2] - cfg.cs, cfg.bmin[0] + (cfg.width + 1) * cfg.cs,
          cfg.bmin[2] + (cfg.height + 1) * cfg.cs};
  cut.dropBelow = LowestFloor(inGrid, minUp) - s.agentMaxClimb - 2 * cfg.ch;
  Geometry geo;
  for (const NavBox* b : inGrid) AddBox(geo, *b, minUp, cut);
  return geo;
}

/// Rasterized and filtered into the compact field where an agent can stand.
RecastPtr<rcCompactHeightfield> StandingField(rcContext& ctx, const Geometry& geo, const rcConfig& cfg) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  if (!Rasterize(ctx, geo, *solid, cfg.walkableClimb)) return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
  return chf;
}

/// Obstacles cut out, the agents' radius eroded off the edges, then split into regions.
bool CarveRegions(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg, const NavMeshSettings& s,
                  const std::vector<const NavBox*>& obstacles) {
  // Obstacles are cut out before eroding: the low-hanging filter would otherwise have made the
  // tops of low ones (hurdles) walkable, and erosion then keeps the agents' radius clear of them.
  for (const NavBox* b : obstacles) {
    std::vector<float> outline = Footprint(*b);
    if (outline.size() < 9) continue;
    Bounds bb = BoxBounds(*b);
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), bb.min.y - s.agentMaxClimb,
                         bb.max.y + s.agentMaxClimb, RC_NULL_AREA, chf);
  }
  return rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) && rcBuildDistanceField(&ctx, chf) &&
         rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

struct PolyMeshes {
  RecastPtr<rcPolyMesh> mesh;
  RecastPtr<rcPolyMeshDetail> detail;
};

/// The regions' outlines as polygons, with their height detail; nothing when a step fails.
std::optional<PolyMeshes> BuildPolygons(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return std::nullopt;
  PolyMeshes out{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()), nullptr};
  if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh)) return std::nullopt;
  out.detail.reset(rcAllocPolyMeshDetail());
  if (!out.detail ||
      !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail))
    return std::nullopt;
  for (int i = 0; i < out.mesh->npolys; ++i)
    out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  return out;
}

/// The polygons handed to Detour as a navigation mesh of one tile.
dtNavMesh* DetourMesh(const PolyMeshes& polys, const rcConfig& cfg, const NavMeshSettings& s) {
  const rcPolyMesh& mesh = *polys.mesh;
  const rcPolyMeshDetail& detail = *polys.detail;
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  std::copy(mesh.bmin, mesh.bmin + 3, params.bmin);
  std::copy(mesh.bmax, mesh.bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(nav);
    return nullptr;
  }
  return nav;
}

}  // namespace

dtNavMesh* BakeNavMesh(const std::vector<NavBox>& boxes, const NavMeshSettings& s, BakeResult* result) {
  *result = BakeResult::Failed;
  std::optional<Bounds> area = GroundArea(boxes, s);
  if (!area) {
    *result = BakeResult::NoGround;
    return nullptr;
  }
  rcConfig cfg = GridConfig(*area, boxes, s);
  std::vector<const NavBox*> obstacles;
  Geometry geo = GridGeometry(boxes, cfg, s, obstacles);

  rcContext ctx(false);
  RecastPtr<rcCompactHeightfield> chf = StandingField(ctx, geo, cfg);
  if (!chf || !CarveRegions(ctx, *chf, cfg, s, obstacles)) return nullptr;
  std::optional<PolyMeshes> polys = BuildPolygons(ctx, *chf, cfg);
  if (!polys) return nullptr;
  if (polys->mesh->npolys == 0) {
    *result = BakeResult::NoGround;
    return nullptr;
  }
  dtNavMesh* nav = DetourMesh(*polys, cfg, s);
  if (nav) *result = BakeResult::Baked;
  return nav;
}

}  // namespace pr
