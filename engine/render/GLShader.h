// Builds an OpenGL program from the sources of its vertex and fragment
// stages; the renderers share it.
#pragma once
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace engine {

class GLShader {
 public:
  // The linked program, or 0 with the compiler's or linker's message in `error`.
  static GLuint Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  // The same source with switches defined after its version line (a null
  // name defines nothing), for the variants of one program.
  static std::string WithDefines(const char* source, std::initializer_list<const char*> names);
};

}  // namespace engine
