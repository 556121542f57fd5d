#pragma once
// The one place that includes OpenGL; only files under render/gl include this.
#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0 with no loader: these answer what epoxy answers elsewhere.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}
inline int epoxy_gl_version() {
    return 30;
}
// WebGL keeps GPU timers from pages (they can time other sites' drawing), so none is asked for.
inline bool epoxy_has_gl_extension(const char*) {
    return false;
}
inline void glGetQueryObjectui64v(GLuint, GLenum, GLuint64* value) {
    *value = 0;
}
inline void glGetQueryObjectui64vEXT(GLuint, GLenum, GLuint64* value) {
    *value = 0;
}
#ifndef GL_TIME_ELAPSED
#define GL_TIME_ELAPSED 0x88BF
#endif
#else
#include <epoxy/gl.h>
#endif
