#include "engine/render/window/GlRenderer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;

// The same source serves GLSL 330 core and 120: only the storage keywords differ.
constexpr const char* kVertexShader = R"(
IN_ATTR vec3 aPosition;
IN_ATTR vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
VARYING vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragmentShader = R"(
VARYING vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform float uAmbient;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    FRAG_COLOR = vec4(uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), uColor.a);
}
)";

#ifdef __EMSCRIPTEN__
// WebGL 2: GLSL ES 3.00 is the core language with precisions.
constexpr const char* kCoreVertexHeader = "#version 300 es\n#define IN_ATTR in\n#define VARYING out\n";
constexpr const char* kCoreFragmentHeader =
    "#version 300 es\nprecision highp float;\n#define VARYING in\nout vec4 fragColor;\n#define FRAG_COLOR fragColor\n";
#else
constexpr const char* kCoreVertexHeader = "#version 330 core\n#define IN_ATTR in\n#define VARYING out\n";
constexpr const char* kCoreFragmentHeader =
    "#version 330 core\n#define VARYING in\nout vec4 fragColor;\n#define FRAG_COLOR fragColor\n";
#endif
constexpr const char* kLegacyVertexHeader = "#version 120\n#define IN_ATTR attribute\n#define VARYING varying\n";
constexpr const char* kLegacyFragmentHeader = "#version 120\n#define VARYING varying\n#define FRAG_COLOR gl_FragColor\n";

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(bool core, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Build(core, error)) return nullptr;
    return r;
}

bool GlRenderer::Build(bool core, std::string& error) {
    core_ = core;
    if (std::string missing = gl_.Load(core); !missing.empty()) {
        error = "OpenGL entry points missing: " + missing;
        return false;
    }
    auto compile = [&](GLenum kind, const char* header, const char* body) -> GLuint {
        GLuint s = gl_.CreateShader(kind);
        const char* parts[2] = {header, body};
        gl_.ShaderSource(s, 2, parts, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
            error = std::string("shader does not compile: ") + log;
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, core ? kCoreVertexHeader : kLegacyVertexHeader, kVertexShader);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, core ? kCoreFragmentHeader : kLegacyFragmentHeader, kFragmentShader);
    if (!fs) {
        gl_.DeleteShader(vs);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vs);
    gl_.AttachShader(program_, fs);
    gl_.BindAttribLocation(program_, kPositionAttribute, "aPosition");
    gl_.BindAttribLocation(program_, kNormalAttribute, "aNormal");
    gl_.LinkProgram(program_);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        return false;
    }
    uModel_ = gl_.GetUniformLocation(program_, "uModel");
    uViewProjection_ = gl_.GetUniformLocation(program_, "uViewProjection");
    uNormalMatrix_ = gl_.GetUniformLocation(program_, "uNormalMatrix");
    uColor_ = gl_.GetUniformLocation(program_, "uColor");
    uToLight_ = gl_.GetUniformLocation(program_, "uToLight");
    uAmbient_ = gl_.GetUniformLocation(program_, "uAmbient");
    if (core_) gl_.GenVertexArrays(1, &vertexArray_);
    return true;
}

GlRenderer::~GlRenderer() {
    if (!gl_.DeleteBuffers) return;  // never got as far as loading
    for (auto& [key, m] : meshes_) Release(m);
    if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (program_) gl_.DeleteProgram(program_);
}

void GlRenderer::Release(GpuMesh& m) {
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
    m.vertexBuffer = m.indexBuffer = 0;
}

GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A freed mesh's address can come back for a new one, hence the owner check.
    bool sameOwner = !gpu.source.owner_before(mesh) && !mesh.owner_before(gpu.source) && !gpu.source.expired();
    // A mesh drawn many times in a frame is looked at once: game code edits meshes between frames.
    if (sameOwner && gpu.usedInFrame == frame_) return gpu.drawable && gpu.vertexBuffer ? &gpu : nullptr;
    uint64_t hash = MeshContentHash(*mesh);
    gpu.usedInFrame = frame_;
    if (sameOwner && gpu.hash == hash && (gpu.vertexBuffer || !gpu.drawable)) return gpu.drawable ? &gpu : nullptr;

    gpu.source = mesh;
    gpu.hash = hash;
    if (!BuildVertexData(*mesh, vertexScratch_, indexScratch_)) {
        // Once per version of the mesh, not every frame.
        Log::Error("Mesh '" + mesh->name + "' is not drawn: " + mesh->Validate());
        Release(gpu);
        gpu.drawable = false;
        return nullptr;
    }
    if (!gpu.vertexBuffer) gl_.GenBuffers(1, &gpu.vertexBuffer);
    if (!gpu.indexBuffer) gl_.GenBuffers(1, &gpu.indexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                   vertexScratch_.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                   indexScratch_.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indexScratch_.size());
    gpu.drawable = true;
    return &gpu;
}

void GlRenderer::DrawOne(const MeshDraw& draw, GpuMesh& gpu) {
    // Meshes wind clockwise seen from the front; a mirroring transform turns that around.
    glFrontFace(draw.model.Determinant3() < 0 ? GL_CCW : GL_CW);
    Matrix3 normal = NormalMatrix(draw.model);
    gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, draw.model.m);
    gl_.UniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, normal.m);
    gl_.Uniform4f(uColor_, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const GLsizei stride = 6 * sizeof(float);
    gl_.EnableVertexAttribArray(kPositionAttribute);
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.EnableVertexAttribArray(kNormalAttribute);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::Clear(int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(lighting.background.r, lighting.background.g, lighting.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Draw(const std::vector<MeshDraw>& draws, const Matrix4& viewProjection, int width, int height) {
    ++frame_;
    Clear(width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    gl_.UseProgram(program_);
    if (core_) gl_.BindVertexArray(vertexArray_);
    gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
    Vector3 toLight = (-lighting.lightDirection).normalized();
    gl_.Uniform3f(uToLight_, toLight.x, toLight.y, toLight.z);
    gl_.Uniform1f(uAmbient_, lighting.ambient);

    struct Translucent {
        const MeshDraw* draw;
        GpuMesh* gpu;
        float depth;
    };
    std::vector<Translucent> translucent;
    for (const MeshDraw& d : draws) {
        if (d.color.a <= 0) continue;
        // Kept uploaded while out of view, so that turning the camera does not upload again.
        GpuMesh* gpu = Upload(d.mesh);
        if (!gpu || OutOfView(d, viewProjection)) continue;
        if (d.color.a < 1) {
            Vector3 centre = d.model.MultiplyPoint((d.mesh->boundsMin() + d.mesh->boundsMax()) * 0.5f);
            translucent.push_back({&d, gpu, (viewProjection * Vector4{centre.x, centre.y, centre.z, 1}).w});
            continue;
        }
        DrawOne(d, *gpu);
    }
    if (!translucent.empty()) {
        std::stable_sort(translucent.begin(), translucent.end(),
                         [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& t : translucent) DrawOne(*t.draw, *t.gpu);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Leaves no buffer or array bound: on a 2.1 context the UI is drawn from client-side
    // arrays, which a bound buffer would turn into offsets.
    gl_.DisableVertexAttribArray(kPositionAttribute);
    gl_.DisableVertexAttribArray(kNormalAttribute);
    gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (core_) gl_.BindVertexArray(0);
    gl_.UseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);

    // Meshes not drawn this frame have gone (or are hidden); their buffers go too.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.usedInFrame != frame_) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
