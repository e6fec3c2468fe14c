// Matrix products and axis turns give what their definitions give, to the bit: world poses,
// physics and the seeded runs depend on the exact values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/Math.h"

namespace pr::test {
namespace {

// Each element summed from 0 over k = 0 … 3.
Mat4 TextbookProduct(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec4 TextbookProduct(const Mat4& a, Vec4 v) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int row = 0; row < 4; ++row)
    out[row] = a.at(row, 0) * f[0] + a.at(row, 1) * f[1] + a.at(row, 2) * f[2] + a.at(row, 3) * f[3];
  return {out[0], out[1], out[2], out[3]};
}

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Ordinary values, and the ones where order and signed zeros show: -0, huge, tiny, infinities.
float Pick(std::mt19937& rng) {
  static const float kSpecial[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e30f, -1e30f, 1e-30f,
                                   std::numeric_limits<float>::infinity(), 3.4e38f};
  std::uniform_int_distribution<int> which(0, 9);
  int w = which(rng);
  if (w < 9 && std::uniform_int_distribution<int>(0, 3)(rng) == 0) return kSpecial[w];
  return std::uniform_real_distribution<float>(-100, 100)(rng);
}

TEST(MatrixProduct, MatchesTheTextbookSumsToTheBit) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 5000; ++trial) {
    Mat4 a, b;
    for (float& x : a.m) x = Pick(rng);
    for (float& x : b.m) x = Pick(rng);
    Vec4 v{Pick(rng), Pick(rng), Pick(rng), Pick(rng)};
    ASSERT_TRUE(SameBits(a * b, TextbookProduct(a, b))) << "trial " << trial;
    ASSERT_TRUE(SameBits(a * v, TextbookProduct(a, v))) << "trial " << trial;
  }
}

TEST(MatrixProduct, ANegativeZeroProductSumsToPositiveZero) {
  Mat4 a = Mat4::Scaling({-0.0f, 1, 1});
  Mat4 b;
  b.m[0] = 1;  // a(0,0) * b(0,0) = -0; the sum from 0 makes it +0
  Mat4 r = a * b;
  EXPECT_FALSE(std::signbit(r.m[0]));
}

// Turns about an axis, as the definition makes them: the axis normalised first.
TEST(AxisTurn, MatchesTurningAboutTheNormalisedAxisToTheBit) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> angle(-720, 720), coord(-2, 2);
  std::vector<Vec3> axes = {Vec3::Up(), Vec3::Right(), Vec3::Forward(), -Vec3::Up(), {0.6f, 0.8f, 0}, {3, 4, 0}};
  for (int i = 0; i < 200; ++i) axes.push_back(Vec3{coord(rng), coord(rng), coord(rng)}.Normalized());
  for (Vec3 axis : axes)
    for (int i = 0; i < 20; ++i) {
      float degrees = angle(rng);
      Vec3 n = axis.Normalized();
      float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
      Quat expected{n.x * s, n.y * s, n.z * s, std::cos(h)};
      ASSERT_TRUE(SameBits(Quat::AngleAxis(degrees, axis), expected)) << degrees;
    }
}

}  // namespace
}  // namespace pr::test
