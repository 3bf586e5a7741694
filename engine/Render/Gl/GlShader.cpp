/*
 * Turns GLSL source into a linked GL program and passes the driver's log on as an exception when a
 * step fails. Shader objects live only while the constructor runs; the program id is all an object
 * keeps, and the destructor frees it.
 */
#include "engine/Render/Gl/GlShader.h"

#include <stdexcept>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

namespace {

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
}

}  // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader has no owner yet, so it would leak if compiling the fragment shader
    // throws.
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    // The destructor does not run for an object whose constructor throws.
    glDeleteProgram(_program);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
}

GlShader::~GlShader() { glDeleteProgram(_program); }

void GlShader::Use() const { glUseProgram(_program); }

int GlShader::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace engine
