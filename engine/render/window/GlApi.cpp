/*
 * Looks up the OpenGL functions by name through SDL and stores them in the GlApi members. Load
 * tries the whole list even after a failure, so its result names everything that is absent at
 * once. The context must be current before Load runs, and a caller should draw only if the
 * returned string is empty.
 */
#include "engine/render/window/GlApi.h"

#include <SDL.h>

namespace engine {

namespace {
// Fn is deduced from the member, so the cast takes that member's type whatever the name says;
// nothing checks that the two belong together.
template <class Fn>
void Fetch(Fn& fn, const char* name, std::string& missing) {
    fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    // Builds a comma-separated list, such as "glUniform1i, glDrawBuffers"; a failed lookup leaves
    // the member null.
    if (!fn) missing += missing.empty() ? name : std::string(", ") + name;
}
}  // namespace

std::string GlApi::Load() {
    std::string missing;
    // A new entry point needs both its member in GlApi.h and a line here, or the pointer stays
    // null and calling it crashes.
    Fetch(CreateShader, "glCreateShader", missing);
    Fetch(ShaderSource, "glShaderSource", missing);
    Fetch(CompileShader, "glCompileShader", missing);
    Fetch(GetShaderiv, "glGetShaderiv", missing);
    Fetch(GetShaderInfoLog, "glGetShaderInfoLog", missing);
    Fetch(DeleteShader, "glDeleteShader", missing);
    Fetch(CreateProgram, "glCreateProgram", missing);
    Fetch(AttachShader, "glAttachShader", missing);
    Fetch(BindAttribLocation, "glBindAttribLocation", missing);
    Fetch(LinkProgram, "glLinkProgram", missing);
    Fetch(GetProgramiv, "glGetProgramiv", missing);
    Fetch(GetProgramInfoLog, "glGetProgramInfoLog", missing);
    Fetch(DeleteProgram, "glDeleteProgram", missing);
    Fetch(UseProgram, "glUseProgram", missing);
    Fetch(GetUniformLocation, "glGetUniformLocation", missing);
    Fetch(UniformMatrix4fv, "glUniformMatrix4fv", missing);
    Fetch(UniformMatrix3fv, "glUniformMatrix3fv", missing);
    Fetch(Uniform3f, "glUniform3f", missing);
    Fetch(Uniform4f, "glUniform4f", missing);
    Fetch(Uniform2f, "glUniform2f", missing);
    Fetch(Uniform1f, "glUniform1f", missing);
    Fetch(GenBuffers, "glGenBuffers", missing);
    Fetch(BindBuffer, "glBindBuffer", missing);
    Fetch(BufferData, "glBufferData", missing);
    Fetch(DeleteBuffers, "glDeleteBuffers", missing);
    Fetch(EnableVertexAttribArray, "glEnableVertexAttribArray", missing);
    Fetch(DisableVertexAttribArray, "glDisableVertexAttribArray", missing);
    Fetch(VertexAttribPointer, "glVertexAttribPointer", missing);
    Fetch(GenVertexArrays, "glGenVertexArrays", missing);
    Fetch(BindVertexArray, "glBindVertexArray", missing);
    Fetch(DeleteVertexArrays, "glDeleteVertexArrays", missing);
    Fetch(Uniform1i, "glUniform1i", missing);
    Fetch(ActiveTexture, "glActiveTexture", missing);
    Fetch(GenFramebuffers, "glGenFramebuffers", missing);
    Fetch(BindFramebuffer, "glBindFramebuffer", missing);
    Fetch(FramebufferTexture2D, "glFramebufferTexture2D", missing);
    Fetch(CheckFramebufferStatus, "glCheckFramebufferStatus", missing);
    Fetch(DeleteFramebuffers, "glDeleteFramebuffers", missing);
    Fetch(DrawBuffers, "glDrawBuffers", missing);
    Fetch(VertexAttrib4f, "glVertexAttrib4f", missing);
    return missing;
}

}  // namespace engine
