/*
 * Makes a throwaway context on an offscreen surface and checks three things in turn: that it can
 * be created, that it can be made current, and that its version is high enough. Each failure
 * returns its own translated reason naming the platform or the versions; success returns an empty
 * string.
 */
#include "OpenGLCheck.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace {

// Shaders and buffer objects came with OpenGL 2.0.
constexpr int NeededMajorVersion = 2;

} // namespace

QString OpenGLUnavailableReason()
{
  QOpenGLContext context;
  if (!context.create())
    return QCoreApplication::translate("OpenGLCheck", "контекст OpenGL не создаётся на платформе «%1»").arg(QGuiApplication::platformName());
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface))
    return QCoreApplication::translate("OpenGLCheck", "контекст OpenGL не делается текущим на платформе «%1»")
      .arg(QGuiApplication::platformName());
  // The version is read from the context actually made, so a driver giving 1.4 yields major 1,
  // below 2, and the third reason.
  const auto [major, minor] = context.format().version();
  context.doneCurrent();
  if (major < NeededMajorVersion)
    return QCoreApplication::translate("OpenGLCheck", "нужен OpenGL %1.0, драйвер даёт %2.%3")
      .arg(NeededMajorVersion).arg(major).arg(minor);
  return {};
}
