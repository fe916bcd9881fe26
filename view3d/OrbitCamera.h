#pragma once
// The 3D view's camera: it circles the map's centre at a distance, looking down at an angle that
// never takes it under the ground plane, and can be moved across the ground.

#include <QMatrix4x4>
#include <QVector3D>

class TOrbitCamera {
public:
  // The start for a map of side cells: from the south-west, 35 degrees down, the map in sight.
  void Reset(int side);
  // A drag of dx, dy pixels: round the centre and up or down.
  void Orbit(float dx, float dy);
  // A drag across the ground, the point under the pointer following it in a view of the given height.
  void Pan(float dx, float dy, int viewHeight);
  // Wheel steps: positive comes closer.
  void Zoom(float steps);

  QVector3D Eye() const;
  QVector3D Target() const { return Centre; }
  float PitchDegrees() const { return Pitch; }
  QMatrix4x4 ViewProjection(float aspect) const;

private:
  QVector3D Centre;
  float Yaw = 0.0f;
  float Pitch = 0.0f;
  float Distance = 1.0f;
  float Side = 1.0f;
};
