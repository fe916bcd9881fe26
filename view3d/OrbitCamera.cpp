/*
 * Keeps the camera as spherical coordinates round a centre on the ground plane: yaw and pitch in
 * degrees, and a distance. Zoom bounds and the clip planes are in proportion to the side that
 * Reset stores. Drags and wheel steps only change these numbers; Eye and ViewProjection turn them
 * into a position and a matrix on each call.
 */
#include "OrbitCamera.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Yaw 0 looks north from the south; -45 from the south-west.
constexpr float StartYaw = -45.0f;
constexpr float StartPitch = 35.0f;
// Above the ground plane, short of straight down (where the view's up would turn over).
constexpr float MinPitch = 2.0f;
constexpr float MaxPitch = 89.0f;
constexpr float DegreesPerPixel = 0.4f;
constexpr float StartDistanceShare = 1.5f;
constexpr float MinDistanceShare = 0.1f;
constexpr float MaxDistanceShare = 6.0f;
constexpr float ZoomPerStep = 0.88f;
constexpr float FieldOfView = 45.0f;
constexpr float NearShare = 0.002f;
constexpr float FarShare = 16.0f;

} // namespace

void TOrbitCamera::Reset(int side)
{
  Side = float(std::max(side, 1));
  // Cell centres run 0..side-1, so for side 64 the centre is (31.5, 0, 31.5).
  Centre = QVector3D((Side - 1.0f) / 2.0f, 0.0f, (Side - 1.0f) / 2.0f);
  Yaw = StartYaw;
  Pitch = StartPitch;
  Distance = Side * StartDistanceShare;
}

void TOrbitCamera::Orbit(float dx, float dy)
{
  // fmod keeps yaw within ±360 so it never grows without bound; a negative yaw stays negative.
  Yaw = std::fmod(Yaw - dx * DegreesPerPixel, 360.0f);
  Pitch = std::clamp(Pitch + dy * DegreesPerPixel, MinPitch, MaxPitch);
}

void TOrbitCamera::Pan(float dx, float dy, int viewHeight)
{
  // World units per pixel at the centre's distance.
  const float perPixel =
    2.0f * Distance * std::tan(qDegreesToRadians(FieldOfView / 2.0f)) / float(std::max(viewHeight, 1));
  const float yaw = qDegreesToRadians(Yaw);
  const QVector3D right(std::cos(yaw), 0.0f, -std::sin(yaw));
  const QVector3D away(-std::sin(yaw), 0.0f, -std::cos(yaw));
  Centre += (-dx * right + dy * away) * perPixel;
}

void TOrbitCamera::Zoom(float steps)
{
  // Each step multiplies by 0.88: two steps from 96 on side 64 give about 74.3, clamped to
  // 6.4..384.
  Distance = std::clamp(Distance * std::pow(ZoomPerStep, steps), Side * MinDistanceShare, Side * MaxDistanceShare);
}

QVector3D TOrbitCamera::Eye() const
{
  const float yaw = qDegreesToRadians(Yaw);
  const float pitch = qDegreesToRadians(Pitch);
  // Yaw 0 puts the eye on +z from the centre, and raising the pitch lifts it toward +y.
  const QVector3D offset(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
  return Centre + offset * Distance;
}

QMatrix4x4 TOrbitCamera::ViewProjection(float aspect) const
{
  QMatrix4x4 m;
  // Near and far grow with the side, so depth precision suits any map size.
  m.perspective(FieldOfView, aspect, Side * NearShare, Side * FarShare);
  m.lookAt(Eye(), Centre, QVector3D(0.0f, 1.0f, 0.0f));
  return m;
}
