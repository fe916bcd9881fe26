#include "TerrainView.h"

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

const char* const LandFragmentShader = R"(
varying vec3 shade;
void main()
{
  gl_FragColor = vec4(min(shade, vec3(1.0)), 1.0);
}
)";

// The sea surface: the same grid flattened to zero, seen only over water cells.
const char* const SeaVertexShader = R"(
attribute vec3 position;
attribute vec4 color;
uniform mat4 viewProjection;
varying float wet;
void main()
{
  wet = color.a;
  gl_Position = viewProjection * vec4(position.x, 0.0, position.z, 1.0);
}
)";

const char* const SeaFragmentShader = R"(
varying float wet;
void main()
{
  if (wet < 0.5)
    discard;
  gl_FragColor = vec4(0.25, 0.55, 0.95, 0.45);
}
)";

constexpr float SkyRed = 0.62f;
constexpr float SkyGreen = 0.70f;
constexpr float SkyBlue = 0.78f;
constexpr float WheelStep = 120.0f;
constexpr float ScalePerStep = 1.25f;
constexpr float MinScaleShare = 1.0f / 32.0f;
constexpr float MaxScaleShare = 16.0f;

bool Compile(QOpenGLShaderProgram& program, const char* vertex, const char* fragment, QString& failure)
{
  if (program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
      program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && program.link())
    return true;
  failure = program.log().trimmed();
  if (failure.isEmpty())
    failure = QStringLiteral("шейдеры не собраны");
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
  if (!context())
    return;
  makeCurrent();
  Vertices.destroy();
  Indices.destroy();
  Land.removeAllShaders();
  Sea.removeAllShaders();
  doneCurrent();
}

void TTerrainView::CellsChanged(const TCellRect& cells)
{
  Pending.Add(cells);
  update();
}

void TTerrainView::MapReplaced()
{
  WholeMapStale = true;
  Pending = {};
  update();
}

void TTerrainView::SetVerticalScale(float scale)
{
  const float base = DefaultVerticalScale(Doc.MapSize);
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
  const QVector3D ndc = Cam.ViewProjection(float(width()) / float(std::max(height(), 1))).map(world);
  return QPointF((ndc.x() + 1.0f) / 2.0f * float(width()), (1.0f - ndc.y()) / 2.0f * float(height()));
}

void TTerrainView::initializeGL()
{
  initializeOpenGLFunctions();
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TTerrainView::ReleaseGL, Qt::DirectConnection);
  if (!Compile(Land, LandVertexShader, LandFragmentShader, FailureText) ||
      !Compile(Sea, SeaVertexShader, SeaFragmentShader, FailureText))
    return;
  Vertices.create();
  Vertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
  Indices.create();
  WholeMapStale = true;
}

void TTerrainView::SendMesh()
{
  if (Doc.MapSize != ScaleForSide) {
    ScaleForSide = Doc.MapSize;
    Scale = DefaultVerticalScale(Doc.MapSize);
    Cam.Reset(Doc.MapSize);
  }
  const auto bytes = [](std::size_t vertices) { return int(vertices * sizeof(TMeshVertex)); };
  Vertices.bind();
  if (WholeMapStale) {
    Mesh.Build(Doc, Scale);
    Vertices.allocate(Mesh.Vertices().data(), bytes(Mesh.Vertices().size()));
    Indices.bind();
    Indices.allocate(Mesh.Indices().data(), int(Mesh.Indices().size() * sizeof(TTerrainMesh::TIndex)));
    WholeMapStale = false;
  } else if (const TCellRect rows = Mesh.Update(Doc, Pending); !rows.Empty()) {
    for (int y = rows.Top; y <= rows.Bottom; ++y) {
      const std::size_t first = Mesh.VertexIndex(rows.Left, y);
      Vertices.write(bytes(first), &Mesh.Vertices()[first], bytes(std::size_t(rows.Width())));
    }
  }
  Pending = {};
}

void TTerrainView::Draw(QOpenGLShaderProgram& program)
{
  const QMatrix4x4 viewProjection = Cam.ViewProjection(float(width()) / float(std::max(height(), 1)));
  program.bind();
  program.setUniformValue("viewProjection", viewProjection);
  const int stride = int(sizeof(TMeshVertex));
  const int position = program.attributeLocation("position");
  const int normal = program.attributeLocation("normal");
  const int color = program.attributeLocation("color");
  program.enableAttributeArray(position);
  program.setAttributeBuffer(position, GL_FLOAT, int(offsetof(TMeshVertex, Position)), 3, stride);
  if (normal >= 0) {
    program.setUniformValue("light", QVector3D(LightTowardX, LightTowardY, LightTowardZ));
    program.enableAttributeArray(normal);
    program.setAttributeBuffer(normal, GL_FLOAT, int(offsetof(TMeshVertex, Normal)), 3, stride);
  }
  program.enableAttributeArray(color);
  // Normalised bytes: the colour and the water mark arrive as 0..1.
  glVertexAttribPointer(GLuint(color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(TMeshVertex, Color)));
  glDrawElements(GL_TRIANGLES, GLsizei(Mesh.Indices().size()), GL_UNSIGNED_SHORT, nullptr);
  program.disableAttributeArray(position);
  if (normal >= 0)
    program.disableAttributeArray(normal);
  program.disableAttributeArray(color);
  program.release();
}

void TTerrainView::paintGL()
{
  glClearColor(SkyRed, SkyGreen, SkyBlue, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!FailureText.isEmpty())
    return;
  SendMesh();
  if (Mesh.Indices().empty())
    return;
  Vertices.bind();
  Indices.bind();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  Draw(Land);
  // The sea over a floor at zero must win the depth test there, and lets the floor show through.
  glEnable(GL_BLEND);
  // The picture stays opaque: the sea blends colour only.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  Draw(Sea);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Vertices.release();
  Indices.release();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    GLError = error;
}

void TTerrainView::mousePressEvent(QMouseEvent* event)
{
  LastPointer = event->position().toPoint();
}

void TTerrainView::mouseMoveEvent(QMouseEvent* event)
{
  const QPoint at = event->position().toPoint();
  const QPoint d = at - LastPointer;
  LastPointer = at;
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
  if (event->modifiers().testFlag(Qt::ShiftModifier))
    SetVerticalScale(Scale * std::pow(ScalePerStep, shiftSteps));
  else
    Cam.Zoom(steps);
  update();
}
