#pragma once
// Whether this display can give the 3D view an OpenGL context, asked only when the view first opens.

#include <QString>

// Empty when a context of OpenGL 2.0 or later can be made and made current; else the reason.
QString OpenGLUnavailableReason();
