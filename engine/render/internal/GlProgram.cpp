/*
 * Builds a GL program from a version header, feature defines and the sources of its kind, then
 * records where its uniforms are. The constructor compiles both stages, links them and calls
 * CollectUniforms, which needs a linked program. A compile or link failure deletes the GL objects
 * made so far and throws with the driver's log.
 */
#include "engine/render/internal/GlProgram.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Shader.h"

namespace engine {

namespace {

// GLSL ES gives fragment shaders no default float precision, so the header sets one.
const char* kGlesHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
const char* kCoreHeader = "#version 330 core\n";

GLuint Compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, even when the driver reports an empty log.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
}

}  // namespace

GlProgram::GlProgram(GlProgramKind kind, bool gles, unsigned features) {
    const GlShaderSource source = ShaderSourceFor(kind);
    // The version line must come first in a shader, and the defines must precede the #ifdef blocks
    // they steer.
    const std::string header = (gles ? kGlesHeader : kCoreHeader) + ShaderDefines(kind, features);
    GLuint vs = Compile(GL_VERTEX_SHADER, header + source.vertex);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, header + source.fragment);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // deleted here.
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion; they go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        glDeleteProgram(_program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    CollectUniforms();
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

void GlProgram::CollectUniforms() {
    viewProj = Location("u_viewProj");
    invViewProj = Location("u_invViewProj");
    cameraPos = Location("u_cameraPos");
    cameraRight = Location("u_cameraRight");
    cameraUp = Location("u_cameraUp");
    lightDir = Location("u_lightDir");
    lightColor = Location("u_lightColor");
    ambient = Location("u_ambient");
    fogColor = Location("u_fogColor");
    fogPlane = Location("u_fogPlane");
    screenSize = Location("u_screenSize");
    overlayTexture = Location("u_texture");

    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i writes to the program in use. This one stays in use after the constructor.
    glUseProgram(_program);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                           name);
        if (name[0] != '_') continue;
        MaterialUniform u{Location(name), Shader::PropertyId(name), type, -1};
        if (type == GL_SAMPLER_2D) {
            // Samplers get units 0, 1 and so on in the order GL lists them. The program keeps
            // these values, so they are set only once; other uniforms keep unit -1.
            u.textureUnit = unit++;
            glUniform1i(u.location, u.textureUnit);
        }
        _uniforms.push_back(u);
    }
    if (overlayTexture >= 0) glUniform1i(overlayTexture, 0);
}

}  // namespace engine
