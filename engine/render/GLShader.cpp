/*
 * Compiles two GLSL stages and links them into one program, handing the caller a GL name that it
 * owns. Failure at either step returns 0, fills `error` with the driver's log and deletes the
 * objects made so far.
 */
#include "engine/render/GLShader.h"

namespace engine {
namespace {
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::string GLShader::WithDefines(const char* source, std::initializer_list<const char*> names) {
  std::string defines;
  for (const char* name : names)
    if (name) defines += std::string("#define ") + name + "\n";
  std::string s(source);
  // The defines go after the first line because GLSL wants #version ahead of them. With no
  // newline, find gives npos, npos + 1 wraps to 0, and they land at the front.
  s.insert(s.find('\n') + 1, defines);
  return s;
}

GLuint GLShader::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped once the vertex stage fails, so `error` keeps that stage's message.
  GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // While attached, the shaders are only flagged for deletion; they go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace engine
