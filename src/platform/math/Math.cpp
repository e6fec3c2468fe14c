/*
 * Implements the angle, quaternion and matrix functions. Angles go in and out in degrees and
 * become radians only around the trigonometry. Matrices are stored by columns, with row r of
 * column c at m[c * 4 + r] and the translation in m[12] to m[14]; the builders set only the
 * elements that differ from a default Mat4. Lengths and determinants too close to zero are caught
 * before they are divided by, and each function then returns a fixed fallback.
 */
#include "platform/math/Math.h"

namespace pr {

// Gives the shorter way round, with its sign. From 350 to 10 the difference is -340, which becomes
// +20.
float DeltaAngleDegrees(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = d.Length();
  // Returns the target itself once it is within reach, so repeated steps land on it exactly and
  // never overshoot.
  if (len <= maxDelta || len < 1e-9f) return target;
  // With 10 left to go and a maxDelta of 3, this covers 0.3 of the way.
  return current + d * (maxDelta / len);
}

float AngleDegrees(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-12f) return 0;
  // Rounding can push the cosine slightly past 1, where acos would give NaN.
  return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  // A unit axis, the usual case, normalises to itself exactly: no square root or divisions.
  Vec3 n = axis.SqrLength() == 1.0f ? axis : axis.Normalized();
  // A quaternion holds half the angle: a turn of 90 degrees gives h = 45 degrees, so the axis part
  // and w are both scaled to about 0.707.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
  // EulerDegrees undoes exactly this order, so the two must change together.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f).Normalized();
  // When up is parallel to forward their cross product vanishes, so Vec3::Forward() takes the
  // place of up.
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // For a rotation matrix the trace is 4w² - 1, so s below equals 4w. The branches pick a
  // component that is well away from zero to divide by. No rotation has trace 3, giving s = 4 and
  // w = 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    // Here s is 4x. Half a turn about X has the diagonal 1, -1, -1 and trace -1, so it comes here
    // with s = 4 and x = 1, where dividing by w would fail.
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::EulerDegrees() const {
  // Inverse of Y * X * Z.
  Vec3 fwd = *this * Vec3::Forward();
  Vec3 up = *this * Vec3::Up();
  // Pitch is positive when forward points down, hence the minus. The clamp keeps rounding from
  // taking asin out of its range.
  float pitch = std::asin(Clamp(-fwd.y, -1.0f, 1.0f));
  float yaw = std::atan2(fwd.x, fwd.z);
  // Builds the same view direction without roll. The angle between its up axis and the real one,
  // measured in the plane of its right and up axes, is the roll.
  Quat noRoll = Euler(pitch * kRad2Deg, yaw * kRad2Deg, 0);
  Vec3 upNoRoll = noRoll * Vec3::Up();
  Vec3 rightNoRoll = noRoll * Vec3::Right();
  float roll = std::atan2(-Dot(up, rightNoRoll), Dot(up, upNoRoll));
  // Negative angles gain a full turn, so -30 reads as 330.
  auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(pitch * kRad2Deg), wrap(yaw * kRad2Deg), wrap(roll * kRad2Deg)};
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation. Flipping b when the dot product is
  // negative makes the blend take the shorter way.
  if (cosom < 0) { cosom = -cosom; b = {-b.x, -b.y, -b.z, -b.w}; }
  float s0, s1;
  // For nearly equal rotations sinom is close to zero and the division would be unstable, so plain
  // linear weights are used. Normalising the result at the end restores unit length.
  if (1.0f - cosom > 1e-5f) {
    float omega = std::acos(cosom), sinom = std::sin(omega);
    s0 = std::sin((1 - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  } else {
    s0 = 1 - t;
    s1 = t;
  }
  return Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.Normalized();
}

float AngleDegrees(Quat a, Quat b) {
  // The absolute value treats q and -q as the same rotation, so the result lies between 0 and 180
  // degrees.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = AngleDegrees(from, to);
  // Rotations this close snap to the target, which also avoids dividing by a zero angle.
  if (angle < 1e-4f) return to;
  // With 90 degrees between them and a limit of 30, Slerp gets t = 1/3. The cap at 1 prevents
  // turning past the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

// Expects a unit quaternion; any other length would distort the matrix. A quarter turn about Z has
// z = w = 0.707, which makes m[1] = 1, so the X axis lands on Y.
Mat4 Mat4::Rotation(Quat q) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = 1 - 2 * (yy + zz); r.m[1] = 2 * (xy + wz);     r.m[2] = 2 * (xz - wy);
  r.m[4] = 2 * (xy - wz);     r.m[5] = 1 - 2 * (xx + zz); r.m[6] = 2 * (yz + wx);
  r.m[8] = 2 * (xz + wy);     r.m[9] = 2 * (yz - wx);     r.m[10] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotation(q);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right. Points are
  // therefore scaled first, then rotated, then moved.
  for (int i = 0; i < 3; ++i) { r.m[i] *= s.x; r.m[4 + i] *= s.y; r.m[8 + i] *= s.z; }
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // The camera looks along -Z, and m[11] = -1 puts the distance in front of it into w. Depth
  // follows OpenGL's range: z = -n ends up at -1 and z = -f at 1. n and f must differ.
  r.m[0] = t / aspect; r.m[5] = t; r.m[10] = (f + n) / (n - f); r.m[11] = -1;
  // m[15] has to be cleared, or the default 1 would be added to w.
  r.m[14] = 2 * f * n / (n - f); r.m[15] = 0;
  return r;
}

Mat4 Mat4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  // Each range is mapped to -1 to 1. With l = 0 and rt = 1280 the scale is 2 / 1280 and the offset
  // -1, so x = 640 lands on 0. The two ends of a range must differ.
  r.m[0] = 2 / (rt - l); r.m[5] = 2 / (t - b); r.m[10] = -2 / (f - n);
  r.m[12] = -(rt + l) / (rt - l); r.m[13] = -(t + b) / (t - b); r.m[14] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  // An up vector parallel to the view direction gives no sideways axis, so callers must avoid
  // that.
  Vec3 s = Cross(f, up).Normalized();
  Vec3 u = Cross(s, f);
  Mat4 r;
  // The camera's axes fill the rows, which inverts its rotation. Storing -f makes it look along
  // -Z, as Perspective expects, and the last column moves the eye to the origin.
  r.m[0] = s.x; r.m[4] = s.y; r.m[8] = s.z;
  r.m[1] = u.x; r.m[5] = u.y; r.m[9] = u.z;
  r.m[2] = -f.x; r.m[6] = -f.y; r.m[10] = -f.z;
  r.m[12] = -Dot(s, eye); r.m[13] = -Dot(u, eye); r.m[14] = Dot(f, eye);
  return r;
}

// Whole columns at a time, so the compiler can work four rows at once. Each element still sums its
// products from 0 in the order k = 0 … 3, so results are the same to the bit.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const float* factor = o.m + c * 4;
    float column[4];
    // Adding 0.0f looks idle, but it turns a product of -0 into +0, which keeps the sums identical
    // to ones that start from 0.
    for (int row = 0; row < 4; ++row) column[row] = 0.0f + m[row] * factor[0];
    for (int row = 0; row < 4; ++row) column[row] += m[4 + row] * factor[1];
    for (int row = 0; row < 4; ++row) column[row] += m[8 + row] * factor[2];
    for (int row = 0; row < 4; ++row) column[row] += m[12 + row] * factor[3];
    for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = column[row];
  }
  return r;
}

Vec3 Mat4::TransformVector(Vec3 v) const {
  // With w = 0 the translation column drops out, so directions are turned and scaled but not
  // moved.
  Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion; the matrices here are small and few.
  const float* a = m;
  float inv[16];
  // inv collects the cofactors already transposed, so dividing by the determinant is all that
  // remains.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The determinant reuses four of the cofactors above instead of being computed separately.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that can't be inverted yields a default Mat4, with no other signal to the caller. The
  // limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and already counts as
  // singular.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace pr
