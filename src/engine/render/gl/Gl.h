#pragma once
// The one place that includes OpenGL; only files under render/gl include this.
#include <epoxy/gl.h>
