#pragma once
// The GL picture of the map: the terrain mesh with its sides lit from the north-west under a
// translucent sea at zero (one square and its sides drawn through a mask of the water cells), seen
// through the orbit camera. Changes are gathered and sent in the next frame: a changed
// rectangle as its own rows of vertices, a replaced map whole.

#include "CellRect.h"
#include "MapDocument.h"
#include "OrbitCamera.h"
#include "TerrainMesh.h"

#include <QCoreApplication>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPoint>
#include <QString>

#include <vector>

class TTerrainView : public QOpenGLWidget, protected QOpenGLFunctions {
  Q_DECLARE_TR_FUNCTIONS(TTerrainView)

public:
  explicit TTerrainView(const TMapDocument& doc, QWidget* parent = nullptr);
  ~TTerrainView() override;

  void CellsChanged(const TCellRect& cells);
  void MapReplaced();
  // Why the picture cannot be drawn (shaders refused), empty while it can.
  const QString& Failure() const { return FailureText; }
  // The last error the driver reported after a frame; 0 (GL_NO_ERROR) for none.
  unsigned LastGLError() const { return GLError; }

  // Height of one elevation step in cells; every vertex is sent again.
  void SetVerticalScale(float scale);
  float VerticalScale() const { return Scale; }
  void ResetCamera();
  const TOrbitCamera& Camera() const { return Cam; }
  // Where a point of the world shows in the widget, in its logical pixels.
  QPointF Project(const QVector3D& world) const;

protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  const TMapDocument& Doc;
  TTerrainMesh Mesh;
  TOrbitCamera Cam;
  float Scale = 0.0f;
  int ScaleForSide = 0;
  bool WholeMapStale = true;
  TCellRect Pending;
  QOpenGLShaderProgram Land;
  QOpenGLShaderProgram Sea;
  QOpenGLBuffer Vertices{QOpenGLBuffer::VertexBuffer};
  QOpenGLBuffer Indices{QOpenGLBuffer::IndexBuffer};
  QOpenGLBuffer WallVertices{QOpenGLBuffer::VertexBuffer};
  QString FailureText;
  unsigned GLError = 0;
  QPoint LastPointer;

  // Water cells as a mask the sea is drawn through; a texture, so the sea is one square.
  GLuint WetTexture = 0;
  std::vector<GLubyte> WetRow;

  void SendMesh();
  void SendWetCells(const TCellRect& rows);
  void SendWalls();
  QMatrix4x4 ViewProjection() const;
  void DrawLand();
  void DrawSea();
  void ReleaseGL();
};
