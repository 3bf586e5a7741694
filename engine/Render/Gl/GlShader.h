#pragma once

namespace engine {

// A linked GL program from vertex and fragment source. Needs a current GL context.
class GlShader {
public:
    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Makes this the current program.
    void Use() const;
    // Location of a uniform, or -1 when the program has none of that name.
    int Uniform(const char* name) const;

private:
    unsigned _program = 0;
};

}  // namespace engine
