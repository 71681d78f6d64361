#pragma once
#include <string>
#include <vector>

#include "engine/render/PropertySet.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlShaderSources.h"

namespace engine {

// A linked GPU program and where its uniforms are. Uniforms named like shader properties
// ("_Color", "_MainTex", ...) take material values; the "u_" ones are the renderer's own.
class GlProgram {
public:
    struct MaterialUniform {
        GLint location;
        int propertyId;
        GLenum type;
        int textureUnit;
    };

    // `features` are GlProgramFeature bits. Throws std::runtime_error with the compiler's log
    // when the program does not build.
    GlProgram(GlProgramKind kind, bool gles, unsigned features = 0);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such uniform (the GL calls then do nothing).
    GLint Location(const char* name) const { return glGetUniformLocation(_program, name); }
    const std::vector<MaterialUniform>& MaterialUniforms() const { return _uniforms; }

    GLint viewProj = -1, invViewProj = -1, cameraPos = -1, cameraRight = -1, cameraUp = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogPlane = -1;
    GLint screenSize = -1, overlayTexture = -1;

private:
    void CollectUniforms();

    GLuint _program = 0;
    std::vector<MaterialUniform> _uniforms;
};

}  // namespace engine
