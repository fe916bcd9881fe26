/*
 * Draws the map document with two shader programs: land from the terrain mesh's surface and wall
 * buffers, and a translucent sea as five fixed quads clipped by a one-byte-per-cell texture of
 * water cells. CellsChanged and MapReplaced only record what is stale and ask for a repaint.
 * paintGL then calls SendMesh, which either rebuilds and reallocates everything after a
 * replacement or rewrites just the changed rows, and then draws land before sea. GL objects are
 * made in initializeGL and freed by ReleaseGL, both when the context is about to go and on
 * destruction. Mouse drags and the wheel drive the orbit camera and the vertical scale.
 */
#include "TerrainView.h"

#include "Elevation.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Flat ground shows close to its display colour; faces turned to the light brighter.
const char* const LandVertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
attribute vec4 color;
uniform mat4 viewProjection;
uniform vec3 light;
varying vec3 shade;
void main()
{
  float lit = max(dot(normal, light), 0.0);
  shade = color.rgb * (0.35 + 0.75 * lit);
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The clamp matters because the vertex shade reaches 1.1 of the colour on a face turned straight
// to the light; a face turned away keeps 0.35.
const char* const LandFragmentShader = R"(
varying vec3 shade;
void main()
{
  gl_FragColor = vec4(min(shade, vec3(1.0)), 1.0);
}
)";

// The sea: its surface, one square at zero over the map, and its sides down to the lowest level,
// seen where the mask of water cells says so (half way between a water cell and a dry one, as the
// cells' own surface would).
const char* const SeaVertexShader = R"(
attribute vec3 position;
uniform mat4 viewProjection;
uniform float side;
varying vec2 cell;
void main()
{
  cell = (position.xz + 0.5) / side;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// With linear filtering the mask blends between neighbouring cells, so the 0.5 cut puts the edge
// between their centres rather than along cell borders.
const char* const SeaFragmentShader = R"(
uniform sampler2D wetCells;
varying vec2 cell;
void main()
{
  if (texture2D(wetCells, cell).r < 0.5)
    discard;
  gl_FragColor = vec4(0.25, 0.55, 0.95, 0.45);
}
)";

constexpr float SkyRed = 0.62f;
constexpr float SkyGreen = 0.70f;
constexpr float SkyBlue = 0.78f;
// Qt reports a standard wheel notch as 120 in angleDelta, so one notch is one step.
constexpr float WheelStep = 120.0f;
constexpr float ScalePerStep = 1.25f;
// The vertical scale stays between 1/32 and 16 times the map's default; a default of 0.5 allows
// 0.015625..8.
constexpr float MinScaleShare = 1.0f / 32.0f;
constexpr float MaxScaleShare = 16.0f;

// Adds both stages and links them; the first failing call stops the chain. The program's log then
// becomes failure, with a translated fallback when the log is empty.
bool Compile(QOpenGLShaderProgram& program, const char* vertex, const char* fragment, QString& failure)
{
  if (program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
      program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && program.link())
    return true;
  failure = program.log().trimmed();
  if (failure.isEmpty())
    failure = TTerrainView::tr("шейдеры не собраны");
  return false;
}

} // namespace

TTerrainView::TTerrainView(const TMapDocument& doc, QWidget* parent) : QOpenGLWidget(parent), Doc(doc)
{
  setFocusPolicy(Qt::StrongFocus);
}

TTerrainView::~TTerrainView()
{
  ReleaseGL();
  // The context goes with the base class, after the buffers: no second release then.
  if (context())
    disconnect(context(), nullptr, this, nullptr);
}

void TTerrainView::ReleaseGL()
{
  // With no context, initializeGL has not run, so there is nothing to free.
  if (!context())
    return;
  // Deleting buffers and textures needs this widget's context current, including when the call
  // comes from the context's shutdown signal.
  makeCurrent();
  Vertices.destroy();
  Indices.destroy();
  WallVertices.destroy();
  if (WetTexture != 0)
    glDeleteTextures(1, &WetTexture);
  // Zeroed so that a second call skips glDeleteTextures.
  WetTexture = 0;
  Land.removeAllShaders();
  Sea.removeAllShaders();
  doneCurrent();
}

void TTerrainView::CellsChanged(const TCellRect& cells)
{
  // Nothing reaches the GPU here; the rectangle waits in Pending for the next paint.
  Pending.Add(cells);
  update();
}

void TTerrainView::MapReplaced()
{
  WholeMapStale = true;
  // A whole rebuild covers any pending rectangle, so it is dropped.
  Pending = {};
  update();
}

void TTerrainView::SetVerticalScale(float scale)
{
  const float base = DefaultVerticalScale(Doc.MapSize);
  // The bounds follow the current map's default. Every vertex height changes, hence the full
  // rebuild through MapReplaced.
  Scale = std::clamp(scale, base * MinScaleShare, base * MaxScaleShare);
  MapReplaced();
}

void TTerrainView::ResetCamera()
{
  Cam.Reset(Doc.MapSize);
  update();
}

QPointF TTerrainView::Project(const QVector3D& world) const
{
  // The result is in normalised device coordinates -1..1, with y flipped for widget rows; ndc
  // (0,0) lands at the widget centre.
  const QVector3D ndc = ViewProjection().map(world);
  return QPointF((ndc.x() + 1.0f) / 2.0f * float(width()), (1.0f - ndc.y()) / 2.0f * float(height()));
}

void TTerrainView::initializeGL()
{
  initializeOpenGLFunctions();
  // DirectConnection runs ReleaseGL while the context still exists.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TTerrainView::ReleaseGL, Qt::DirectConnection);
  // On a compile failure FailureText is set and no buffer or texture is made; paintGL then only
  // clears.
  if (!Compile(Land, LandVertexShader, LandFragmentShader, FailureText) ||
      !Compile(Sea, SeaVertexShader, SeaFragmentShader, FailureText))
    return;
  Vertices.create();
  // DynamicDraw because changed rows are rewritten in place between frames.
  Vertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
  Indices.create();
  WallVertices.create();
  WallVertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
  glGenTextures(1, &WetTexture);
  glBindTexture(GL_TEXTURE_2D, WetTexture);
  // Linear filtering gives the half-way sea edge; clamping keeps border cells from blending with
  // the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  // A fresh context has empty buffers, so the next frame must send everything even if the map did
  // not change.
  WholeMapStale = true;
}

void TTerrainView::SendMesh()
{
  // A new map size resets the scale and camera to that size's defaults; a same-size replacement
  // keeps the user's scale and view.
  if (Doc.MapSize != ScaleForSide) {
    ScaleForSide = Doc.MapSize;
    Scale = DefaultVerticalScale(Doc.MapSize);
    Cam.Reset(Doc.MapSize);
  }
  // QOpenGLBuffer takes sizes as int, hence the cast.
  const auto bytes = [](std::size_t vertices) { return int(vertices * sizeof(TMeshVertex)); };
  Vertices.bind();
  if (WholeMapStale) {
    Mesh.Build(Doc, Scale);
    Vertices.allocate(Mesh.Vertices().data(), bytes(Mesh.Vertices().size()));
    Indices.bind();
    Indices.allocate(Mesh.Indices().data(), int(Mesh.Indices().size() * sizeof(TTerrainMesh::TIndex)));
    Indices.release();
    const int side = Mesh.Side();
    glBindTexture(GL_TEXTURE_2D, WetTexture);
    // Sizes the mask to side×side with no data, then fills it whole; this is skipped for an empty
    // mesh, where side-1 would be -1.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, side, side, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    if (side > 0)
      SendWetCells(TCellRect{0, 0, side - 1, side - 1});
    WholeMapStale = false;
    SendWalls();
  } else if (const TCellRect rows = Mesh.Update(Doc, Pending); !rows.Empty()) {
    for (int y = rows.Top; y <= rows.Bottom; ++y) {
      const std::size_t first = Mesh.VertexIndex(rows.Left, y);
      // For rows 3..4 and columns 10..19 this makes two writes of 10 vertices, from
      // VertexIndex(10,3) and VertexIndex(10,4).
      Vertices.write(bytes(first), &Mesh.Vertices()[first], bytes(std::size_t(rows.Width())));
    }
    SendWetCells(rows);
    const int last = Mesh.Side() - 1;
    // The walls are resent only when the changed rectangle touches an edge of the map.
    if (rows.Left == 0 || rows.Top == 0 || rows.Right == last || rows.Bottom == last)
      SendWalls();
  }
  Vertices.release();
  // Cleared on both paths; a rebuild already includes every pending change.
  Pending = {};
}

QMatrix4x4 TTerrainView::ViewProjection() const
{
  // max keeps a zero-height widget from dividing by zero.
  return Cam.ViewProjection(float(width()) / float(std::max(height(), 1)));
}

void TTerrainView::SendWalls()
{
  WallVertices.bind();
  // allocate replaces the whole wall buffer each time.
  WallVertices.allocate(Mesh.Walls().data(), int(Mesh.Walls().size() * sizeof(TMeshVertex)));
  WallVertices.release();
}

void TTerrainView::DrawLand()
{
  const int stride = int(sizeof(TMeshVertex));
  const int position = Land.attributeLocation("position");
  const int normal = Land.attributeLocation("normal");
  const int color = Land.attributeLocation("color");
  Land.bind();
  Land.setUniformValue("viewProjection", ViewProjection());
  Land.setUniformValue("light", QVector3D(LightTowardX, LightTowardY, LightTowardZ));
  Land.enableAttributeArray(position);
  Land.enableAttributeArray(normal);
  Land.enableAttributeArray(color);
  // The surface, then its sides from their own buffer, through the same attributes.
  for (QOpenGLBuffer* buffer : {&Vertices, &WallVertices}) {
    buffer->bind();
    // The offsets are byte positions inside TMeshVertex, read from the buffer bound just above.
    Land.setAttributeBuffer(position, GL_FLOAT, int(offsetof(TMeshVertex, Position)), 3, stride);
    Land.setAttributeBuffer(normal, GL_FLOAT, int(offsetof(TMeshVertex, Normal)), 3, stride);
    // Normalised bytes: the colour arrives as 0..1.
    glVertexAttribPointer(GLuint(color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(TMeshVertex, Color)));
    if (buffer == &Vertices) {
      Indices.bind();
      // GL_UNSIGNED_SHORT here requires TTerrainMesh::TIndex to be 16 bits wide.
      glDrawElements(GL_TRIANGLES, GLsizei(Mesh.Indices().size()), GL_UNSIGNED_SHORT, nullptr);
      Indices.release();
    } else {
      // Each wall strip is 2·side vertices long; side 64 gives 128 from WallStart(wall).
      const auto strip = GLsizei(2 * Mesh.Side());
      for (int wall = 0; wall < TTerrainMesh::WallSides; ++wall)
        glDrawArrays(GL_TRIANGLE_STRIP, GLint(Mesh.WallStart(wall)), strip);
    }
    buffer->release();
  }
  Land.disableAttributeArray(position);
  Land.disableAttributeArray(normal);
  Land.disableAttributeArray(color);
  Land.release();
}

void TTerrainView::DrawSea()
{
  // The surface and the four sides, each a strip of four corners.
  const float far = float(Mesh.Side() - 1);
  // The sides go from zero down to the lowest elevation, scaled the same way as the mesh.
  const float low = float(LowestElevation) * Mesh.VerticalScale();
  // The corners are in strip order, so each group of four makes two triangles covering one face;
  // far is the last cell index.
  const GLfloat corners[] = {
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, far, far, 0.0f, 0.0f, far, 0.0f, far,  // surface
    0.0f, 0.0f, 0.0f, far, 0.0f, 0.0f, 0.0f, low, 0.0f, far, low, 0.0f,  // north
    far, 0.0f, 0.0f, far, 0.0f, far, far, low, 0.0f, far, low, far,      // east
    0.0f, 0.0f, far, far, 0.0f, far, 0.0f, low, far, far, low, far,      // south
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, far, 0.0f, low, 0.0f, 0.0f, low, far,  // west
  };
  const int corner = Sea.attributeLocation("position");
  Sea.bind();
  Sea.setUniformValue("viewProjection", ViewProjection());
  Sea.setUniformValue("side", float(Mesh.Side()));
  // The sampler reads texture unit 0, which is the unit bound next.
  Sea.setUniformValue("wetCells", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, WetTexture);
  Sea.enableAttributeArray(corner);
  Sea.setAttributeArray(corner, corners, 3);
  // The sea over a floor at zero must win the depth test there; the picture stays opaque.
  glEnable(GL_BLEND);
  // Only colour takes the sea's 0.45 alpha; the destination alpha is kept as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Depth writes are off, so one sea face never hides another drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  // Five strips: the surface, then the sides, each four corners starting at 4·strip.
  for (int strip = 0; strip < 1 + TTerrainMesh::WallSides; ++strip)
    glDrawArrays(GL_TRIANGLE_STRIP, 4 * strip, 4);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Sea.disableAttributeArray(corner);
  glBindTexture(GL_TEXTURE_2D, 0);
  Sea.release();
}

void TTerrainView::SendWetCells(const TCellRect& rows)
{
  const int width = rows.Width();
  // One row of mask bytes is reused for each line of the rectangle.
  WetRow.resize(std::size_t(width));
  glBindTexture(GL_TEXTURE_2D, WetTexture);
  // Mask rows are tightly packed bytes; the default 4-byte alignment would misread rows of odd
  // width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int y = rows.Top; y <= rows.Bottom; ++y) {
    for (int x = 0; x < width; ++x)
      WetRow[std::size_t(x)] = Mesh.Vertices()[Mesh.VertexIndex(rows.Left + x, y)].Color[3];
    glTexSubImage2D(GL_TEXTURE_2D, 0, rows.Left, y, width, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE, WetRow.data());
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TTerrainView::paintGL()
{
  glClearColor(SkyRed, SkyGreen, SkyBlue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // After a shader failure only the sky is cleared.
  if (!FailureText.isEmpty())
    return;
  SendMesh();
  // An empty mesh has nothing to draw, so depth testing stays off.
  if (!Mesh.Indices().empty()) {
    glEnable(GL_DEPTH_TEST);
    DrawLand();
    DrawSea();
    glDisable(GL_DEPTH_TEST);
  }
  // glGetError returns one flag per call; GLError keeps the last nonzero one seen.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    GLError = error;
}

void TTerrainView::mousePressEvent(QMouseEvent* event)
{
  // The press point is the origin for the first move's delta.
  LastPointer = event->position().toPoint();
}

void TTerrainView::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint at = event->position().toPoint();
  const QPoint d = at - LastPointer;
  LastPointer = at;
  // Left drags orbit, and right or middle drags pan; a move with no button changes nothing and
  // skips the repaint.
  if (event->buttons() & Qt::LeftButton)
    Cam.Orbit(float(d.x()), float(d.y()));
  else if (event->buttons() & (Qt::RightButton | Qt::MiddleButton))
    Cam.Pan(float(d.x()), float(d.y()), height());
  else
    return;
  update();
}

void TTerrainView::wheelEvent(QWheelEvent* event)
{
  const float steps = float(event->angleDelta().y()) / WheelStep;
  // Shift turns some mice's wheel into a sideways one.
  const float shiftSteps = steps != 0.0f ? steps : float(event->angleDelta().x()) / WheelStep;
  // With Shift the scale changes by 1.25 per step, so two notches multiply it by 1.5625; without
  // Shift the wheel zooms by the vertical steps only.
  if (event->modifiers().testFlag(Qt::ShiftModifier))
    SetVerticalScale(Scale * std::pow(ScalePerStep, shiftSteps));
  else
    Cam.Zoom(steps);
  update();
}
