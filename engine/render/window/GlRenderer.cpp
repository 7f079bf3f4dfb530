#include "engine/render/window/GlRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLuint kOtherEndAttribute = 1;  // the line shader's, in the normal's place
constexpr GLuint kSideAttribute = 3;
constexpr GLint kShadowUnit = 1;  // unit 0 is left to the UI

// The version line goes before every source; the sources themselves keep to what GLSL 3.30
// and GLSL ES 3.00 share (explicit precision, `in`/`out`, one declared colour output).
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "#version 300 es\n";  // WebGL 2
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = aColor;
    vNormal = uNormalMatrix * aNormal;
    vWorld = world.xyz;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFlatFragmentShader = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
uniform vec3 uToSun;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToSun), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), vColor.a);
}
)";

// Sunlight in two bands with a soft terminator, cut by the shadows (one map for all meshes);
// light from the sky and the floor by which way a face looks; a dark line where a round
// surface turns away from the eye (flat faces, whose normal does not bend, get none).
constexpr const char* kCartoonFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
in vec4 vColor;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEdge;
uniform vec3 uEye;
uniform sampler2DShadow uShadow;
out vec4 fragColor;

// One filtered tap (the comparison made at the four nearest texels and blended); outside the
// map, lit.
float Lit(sampler2DShadow map, vec4 light, float bias) {
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(map, vec3(p.xy, p.z - bias));
}

float Sunlit(float facing) {
    float bias = 0.0008 + 0.0025 * (1.0 - facing);
    return Lit(uShadow, vLight, bias);
}

void main() {
    vec3 n = normalize(vNormal);
    float facing = dot(n, uToSun);
    float sun = smoothstep(0.0, 0.12, facing);
    if (sun > 0.0) sun *= Sunlit(clamp(facing, 0.0, 1.0));
    float band = 0.82 + 0.18 * smoothstep(0.5, 0.56, facing);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 colour = vColor.rgb * (ambient * 0.6 + uSun * (0.5 * sun * band));

    vec3 toEye = normalize(uEye - vWorld);
    float bend = length(fwidth(n)) / max(length(fwidth(vWorld)), 1e-4);
    float edge = (1.0 - smoothstep(0.18, 0.34, abs(dot(n, toEye)))) * smoothstep(0.4, 1.2, bend);
    colour = mix(colour, uEdge * (0.4 + 0.6 * vColor.rgb), edge * 0.85);
    fragColor = vec4(colour, vColor.a);
}
)";

// Ink lines along the creases of flat-faced shapes: each line a quad whose corners are pushed
// apart on screen, so it keeps its width in pixels however far or turned the shape is. The
// ends are first drawn a little towards the eye, so a line wins against the two faces it lies
// between and loses against anything truly in front; an end behind the eye is first brought
// forward along the line. Short lines get thinner, so a small prop does not drown in ink.
constexpr const char* kLineVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aOther;
layout(location = 2) in vec3 aTint;
layout(location = 3) in float aSide;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec2 uViewport;
uniform float uLineWidth;
uniform vec3 uEdge;
out vec3 vColor;
out float vAcross;

vec4 Pulled(vec3 p) {
    vec3 toEye = uEye - p;
    return uViewProjection * vec4(p + toEye * 0.004, 1.0);
}

void main() {
    const float kInFront = 1e-3;
    vec4 self = Pulled(aPosition);
    vec4 other = Pulled(aOther);
    vColor = uEdge * (0.4 + 0.6 * aTint);
    vAcross = aSide;
    if (self.w < kInFront && other.w < kInFront) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // wholly behind the eye
        return;
    }
    if (self.w < kInFront) self = mix(self, other, (kInFront - self.w) / (other.w - self.w));
    if (other.w < kInFront) other = mix(other, self, (kInFront - other.w) / (self.w - other.w));
    vec2 halfView = 0.5 * uViewport;
    vec2 along = other.xy / other.w * halfView - self.xy / self.w * halfView;
    float span = max(length(along), 1e-4);
    vec2 dir = along / span;
    float width = min(uLineWidth, 0.2 * span);
    vec2 shift = (vec2(-dir.y, dir.x) * aSide - dir) * (0.5 * width);
    self.xy += shift / halfView * self.w;
    gl_Position = self;
}
)";

constexpr const char* kLineFragmentShader = R"(
precision highp float;
in vec3 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0 - smoothstep(0.55, 1.0, abs(vAcross)));
}
)";

// The shadow pass writes depth only.
constexpr const char* kDepthVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kDepthFragmentShader = R"(
precision highp float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

void Grow(Vector3& lo, Vector3& hi, Vector3 p) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
}

// Grows lo..hi by the box from `a` to `b` carried through `m`.
void GrowByBox(Vector3& lo, Vector3& hi, const Matrix4& m, Vector3 a, Vector3 b) {
    for (int corner = 0; corner < 8; ++corner)
        Grow(lo, hi, m.MultiplyPoint({corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z}));
}

// World bounds of a mesh's bounds carried through a transform.
void GrowByDraw(Vector3& lo, Vector3& hi, const MeshDraw& d) {
    GrowByBox(lo, hi, d.model, d.mesh->boundsMin(), d.mesh->boundsMax());
}

// Which objects a set holds (not where they are).
uint64_t MembersOf(const std::vector<size_t>& which, const std::vector<MeshDraw>& draws) {
    uint64_t h = kHashStart;
    for (size_t i : which) h = HashBytes(h, &draws[i].source, sizeof draws[i].source);
    return h;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Build(error)) return nullptr;
    return r;
}

bool GlRenderer::BuildProgram(Program& p, const char* vertex, const char* fragment, std::string& error) {
    auto compile = [&](GLenum kind, const char* body) -> GLuint {
        GLuint s = gl_.CreateShader(kind);
        const char* parts[2] = {kVersionLine, body};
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
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        gl_.DeleteShader(vs);
        return false;
    }
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, vs);
    gl_.AttachShader(p.id, fs);
    gl_.LinkProgram(p.id);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        return false;
    }
    auto at = [&](const char* name) { return gl_.GetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProjection = at("uViewProjection");
    p.normalMatrix = at("uNormalMatrix");
    p.toSun = at("uToSun");
    p.ambient = at("uAmbient");
    p.lightViewProjection = at("uLightViewProjection");
    p.shadow = at("uShadow");
    p.sun = at("uSun");
    p.sky = at("uSky");
    p.ground = at("uGround");
    p.edge = at("uEdge");
    p.eye = at("uEye");
    p.viewport = at("uViewport");
    p.lineWidth = at("uLineWidth");
    return true;
}

bool GlRenderer::BuildShadowMap(ShadowMap& map, int size, std::string& error) {
    map.size = size;
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl_.GenFramebuffers(1, &map.framebuffer);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

bool GlRenderer::Build(std::string& error) {
    if (std::string missing = gl_.Load(); !missing.empty()) {
        error = "OpenGL entry points missing: " + missing;
        return false;
    }
    if (!BuildProgram(flat_, kVertexShader, kFlatFragmentShader, error)) return false;
    if (!BuildProgram(cartoon_, kVertexShader, kCartoonFragmentShader, error)) return false;
    if (!BuildProgram(depth_, kDepthVertexShader, kDepthFragmentShader, error)) return false;
    if (!BuildProgram(lines_, kLineVertexShader, kLineFragmentShader, error)) return false;
    gl_.GenVertexArrays(1, &vertexArray_);
    return BuildShadowMap(shadow_, kShadowMapSize, error);
}

GlRenderer::~GlRenderer() {
    if (!gl_.DeleteBuffers) return;  // never got as far as loading
    for (auto& [key, m] : meshes_) Release(m);
    for (Merged* m : {&still_, &moving_, &stillLines_, &movingLines_}) Release(*m);
    if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (shadow_.framebuffer) gl_.DeleteFramebuffers(1, &shadow_.framebuffer);
    if (shadow_.texture) glDeleteTextures(1, &shadow_.texture);
    for (Program* p : {&flat_, &cartoon_, &depth_, &lines_})
        if (p->id) gl_.DeleteProgram(p->id);
}

void GlRenderer::Release(GpuMesh& m) {
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
    m.vertexBuffer = m.indexBuffer = 0;
}

void GlRenderer::Release(Merged& m) {
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
    m = {};
}

GLsizei GlRenderer::FillBuffers(GLuint& vertexBuffer, GLuint& indexBuffer, GLenum usage) {
    if (!vertexBuffer) gl_.GenBuffers(1, &vertexBuffer);
    if (!indexBuffer) gl_.GenBuffers(1, &indexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                   vertexScratch_.data(), usage);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                   indexScratch_.data(), usage);
    return static_cast<GLsizei>(indexScratch_.size());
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
    gpu.indexCount = FillBuffers(gpu.vertexBuffer, gpu.indexBuffer, GL_STATIC_DRAW);
    gpu.drawable = true;
    gpu.vertices = vertexScratch_;
    gpu.indices = indexScratch_;
    gpu.linesBuilt = false;
    return &gpu;
}

void GlRenderer::Merge(Merged& m, const std::vector<size_t>& which, const std::vector<MeshDraw>& draws,
                       const std::vector<GpuMesh*>& gpus, GLenum usage) {
    vertexScratch_.clear();
    indexScratch_.clear();
    for (size_t i : which)
        AppendWorldVertexData(gpus[i]->vertices, gpus[i]->indices, draws[i].model, draws[i].color, vertexScratch_,
                              indexScratch_);
    m.indexCount = FillBuffers(m.vertexBuffer, m.indexBuffer, usage);
    m.built = true;
}

void GlRenderer::MergeLines(Merged& m, const std::vector<size_t>& which, const std::vector<MeshDraw>& draws,
                            const std::vector<GpuMesh*>& gpus, GLenum usage) {
    vertexScratch_.clear();
    indexScratch_.clear();
    for (size_t i : which) {
        GpuMesh& gpu = *gpus[i];
        // Worked out the first time the mesh is drawn with outlines, kept while it stays the same.
        if (!gpu.linesBuilt) {
            BuildCreaseLines(gpu.vertices, gpu.indices, gpu.lines);
            gpu.linesBuilt = true;
        }
        AppendWorldLineData(gpu.lines, draws[i].model, draws[i].color, vertexScratch_, indexScratch_);
    }
    m.indexCount = FillBuffers(m.vertexBuffer, m.indexBuffer, usage);
    m.built = true;
}

void GlRenderer::DrawLines(const Merged& m) {
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    const GLsizei stride = kLineVertexFloats * sizeof(float);
    auto floatsIn = [](int n) { return reinterpret_cast<const void*>(n * sizeof(float)); };
    gl_.EnableVertexAttribArray(kColorAttribute);
    gl_.EnableVertexAttribArray(kSideAttribute);
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.VertexAttribPointer(kOtherEndAttribute, 3, GL_FLOAT, GL_FALSE, stride, floatsIn(3));
    gl_.VertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, stride, floatsIn(6));
    gl_.VertexAttribPointer(kSideAttribute, 1, GL_FLOAT, GL_FALSE, stride, floatsIn(9));
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    gl_.DisableVertexAttribArray(kSideAttribute);
}

void GlRenderer::DrawOne(const Program& p, const MeshDraw& draw, GpuMesh& gpu) {
    // Meshes wind clockwise seen from the front; a mirroring transform turns that around.
    glFrontFace(draw.model.Determinant3() < 0 ? GL_CCW : GL_CW);
    gl_.UniformMatrix4fv(p.model, 1, GL_FALSE, draw.model.m);
    if (p.normalMatrix >= 0) {
        Matrix3 normal = NormalMatrix(draw.model);
        gl_.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal.m);
    }
    // One colour for the whole mesh: the attribute's constant value.
    gl_.DisableVertexAttribArray(kColorAttribute);
    gl_.VertexAttrib4f(kColorAttribute, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const GLsizei stride = 6 * sizeof(float);
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawMerged(const Program& p, const Merged& m) {
    // Already in world space, every triangle with the unmirrored winding.
    glFrontFace(GL_CW);
    static const Matrix4 kIdentity;
    static const Matrix3 kNoTurn;
    gl_.UniformMatrix4fv(p.model, 1, GL_FALSE, kIdentity.m);
    if (p.normalMatrix >= 0) gl_.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, kNoTurn.m);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    const GLsizei stride = kWorldVertexFloats * sizeof(float);
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(kColorAttribute);
    gl_.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(6 * sizeof(float)));
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

Matrix4 GlRenderer::LightView() const {
    // Looking along the sunlight: rows right, up and forward.
    Vector3 f = lighting.lightDirection.normalized();
    Vector3 up = std::fabs(f.y) > 0.99f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 r = Vector3::Cross(up, f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    Matrix4 view;
    const Vector3 rows[3] = {r, u, f};
    for (int i = 0; i < 3; ++i) {
        view.at(i, 0) = rows[i].x;
        view.at(i, 1) = rows[i].y;
        view.at(i, 2) = rows[i].z;
    }
    return view;
}

namespace {

// World bounds seen in the light's frame.
void InLight(const Matrix4& view, Vector3 lo, Vector3 hi, Vector3& outLo, Vector3& outHi) {
    outLo = {FLT_MAX, FLT_MAX, FLT_MAX};
    outHi = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    GrowByBox(outLo, outHi, view, lo, hi);
}

// The box (in the light's frame) mapped onto clip space.
Matrix4 Ortho(Vector3 lo, Vector3 hi) {
    Matrix4 box;
    const float mins[3] = {lo.x, lo.y, lo.z}, maxs[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        float extent = std::max(maxs[i] - mins[i], 1e-3f);
        box.at(i, i) = 2 / extent;
        box.at(i, 3) = -1 - 2 * mins[i] / extent;
    }
    return box;
}

}  // namespace

GlRenderer::ShadowPatch GlRenderer::PatchOf(Vector3 lo, Vector3 hi) const {
    Vector3 clipLo{FLT_MAX, FLT_MAX, FLT_MAX}, clipHi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    GrowByBox(clipLo, clipHi, shadowLight_, lo, hi);
    const float size = static_cast<float>(shadow_.size);
    // Two texels more on each side: the filtered tap reads its neighbours.
    auto texel = [&](float clip, float more) {
        return std::clamp(static_cast<int>(std::floor((clip * 0.5f + 0.5f) * size + more)), 0, shadow_.size);
    };
    ShadowPatch p{texel(clipLo.x, -2), texel(clipLo.y, -2), texel(clipHi.x, 3), texel(clipHi.y, 3)};
    return p.empty() ? ShadowPatch{} : p;
}

void GlRenderer::ShadowPass(ShadowMap& map, const ShadowPatch& patch, const Matrix4& lightViewProjection) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.size, map.size);
    // An empty patch is the whole map.
    if (!patch.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(patch.x0, patch.y0, patch.x1 - patch.x0, patch.y1 - patch.y0);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    gl_.UniformMatrix4fv(depth_.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
    for (const Merged* casters : {&still_, &moving_})
        if (casters->indexCount > 0) {
            DrawMerged(depth_, *casters);
            ++stats_.shadowDrawCalls;
        }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Clear(int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(lighting.background.r, lighting.background.g, lighting.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Draw(const std::vector<MeshDraw>& draws, const Matrix4& viewProjection, Vector3 eye, int width,
                      int height) {
    ++frame_;
    stats_ = {};
    // Upload (or find) every mesh first: telling still from moving needs each one's hash.
    std::vector<MeshDraw> drawable;
    std::vector<GpuMesh*> gpus;
    std::vector<uint64_t> hashes;
    drawable.reserve(draws.size());
    for (const MeshDraw& d : draws) {
        if (d.color.a <= 0) continue;
        GpuMesh* gpu = Upload(d.mesh);
        if (!gpu) continue;
        drawable.push_back(d);
        gpus.push_back(gpu);
        hashes.push_back(gpu->hash);
    }
    std::vector<size_t> moving, still, translucent;
    uint64_t stillSignature = stillness_.Sort(drawable, hashes, moving, still, translucent);
    if (!still_.built || still_.signature != stillSignature) {
        Merge(still_, still, drawable, gpus, GL_STATIC_DRAW);
        still_.signature = stillSignature;
    }
    Merge(moving_, moving, drawable, gpus, GL_STREAM_DRAW);
    moving_.signature = MembersOf(moving, drawable);
    const bool cartoon = look == RenderLook::Cartoon;
    if (cartoon) {
        // The outlines follow the meshes they belong to: the still ones' when those change.
        if (!stillLines_.built || stillLines_.signature != still_.signature) {
            MergeLines(stillLines_, still, drawable, gpus, GL_STATIC_DRAW);
            stillLines_.signature = still_.signature;
        }
        MergeLines(movingLines_, moving, drawable, gpus, GL_STREAM_DRAW);
        stats_.lines = (stillLines_.indexCount + movingLines_.indexCount) / 6;
    }
    stats_.stillMeshes = static_cast<int>(still.size());
    stats_.movingMeshes = static_cast<int>(moving.size());

    GLint screenFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
    gl_.BindVertexArray(vertexArray_);
    gl_.EnableVertexAttribArray(kPositionAttribute);
    gl_.EnableVertexAttribArray(kNormalAttribute);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    if (cartoon) {
        // One map holds every mesh's shadow, so a fragment looks its shadow up once (the
        // lookups are most of what the look costs a software renderer). It covers the whole
        // scene, seen or not (what is out of view still casts shadows into it), and is drawn
        // whole only when the still meshes change. Every kMovingShadowEvery frames (and
        // whenever the set of moving meshes changes) only the patch under the moving meshes,
        // where they were and where they are, is cleared and drawn again, still meshes and
        // moving ones: each pass into a texture costs a software renderer pixels, and a
        // shadow two frames late (a few centimetres behind a walking cat) does not show.
        Matrix4 view = LightView();
        Vector3 sceneLo{FLT_MAX, FLT_MAX, FLT_MAX}, sceneHi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
        Vector3 movingLo = sceneLo, movingHi = sceneHi;
        for (size_t i : still) GrowByDraw(sceneLo, sceneHi, drawable[i]);
        for (size_t i : moving) GrowByDraw(movingLo, movingHi, drawable[i]);
        Grow(sceneLo, sceneHi, movingLo);
        Grow(sceneLo, sceneHi, movingHi);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The faces turned away from the sun cast: half the work of both sides, and a lit
        // face never shadows itself (the offset is for the rest).
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        gl_.UseProgram(depth_.id);
        const bool whole = stillShadowSignature_ != still_.signature || !stillShadowBuilt_;
        const bool movingDue = whole || ++cartoonFrames_ % kMovingShadowEvery == 1 ||
                               moving_.signature != movingShadowMembers_;
        if (whole && sceneLo.x <= sceneHi.x) {
            Vector3 lo, hi;
            InLight(view, sceneLo, sceneHi, lo, hi);
            shadowLight_ = Ortho(lo, hi) * view;
        }
        ShadowPatch patch = movingLo.x <= movingHi.x ? PatchOf(movingLo, movingHi) : ShadowPatch{};
        if (whole) {
            ShadowPass(shadow_, {}, shadowLight_);
        } else if (movingDue) {
            ShadowPatch both = patch;
            both.Grow(movingPatch_);
            if (!both.empty()) ShadowPass(shadow_, both, shadowLight_);
        }
        if (movingDue) {
            movingPatch_ = patch;
            movingShadowMembers_ = moving_.signature;
            stillShadowSignature_ = still_.signature;
            stillShadowBuilt_ = true;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    }

    Clear(width, height);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const Program& p = cartoon ? cartoon_ : flat_;
    gl_.UseProgram(p.id);
    gl_.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
    Vector3 toSun = (-lighting.lightDirection).normalized();
    gl_.Uniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
    if (cartoon) {
        gl_.UniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, shadowLight_.m);
        auto rgb = [&](GLint at, Color c) { gl_.Uniform3f(at, c.r, c.g, c.b); };
        rgb(p.sun, lighting.sun);
        rgb(p.sky, lighting.skyLight);
        rgb(p.ground, lighting.groundLight);
        rgb(p.edge, lighting.edge);
        gl_.Uniform3f(p.eye, eye.x, eye.y, eye.z);
        gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow_.texture);
        gl_.Uniform1i(p.shadow, kShadowUnit);
    } else {
        gl_.Uniform1f(p.ambient, lighting.ambient);
    }

    for (const Merged* m : {&still_, &moving_})
        if (m->indexCount > 0) {
            DrawMerged(p, *m);
            ++stats_.drawCalls;
        }
    stats_.meshes = static_cast<int>(still.size() + moving.size());
    if (cartoon && stillLines_.indexCount + movingLines_.indexCount > 0) {
        // Over the opaque picture, blended at their soft sides, writing no depth.
        gl_.UseProgram(lines_.id);
        gl_.UniformMatrix4fv(lines_.viewProjection, 1, GL_FALSE, viewProjection.m);
        gl_.Uniform3f(lines_.eye, eye.x, eye.y, eye.z);
        gl_.Uniform2f(lines_.viewport, static_cast<float>(width), static_cast<float>(height));
        gl_.Uniform1f(lines_.lineWidth, kLineWidth * std::max(1.0f, static_cast<float>(std::min(width, height)) / 720));
        gl_.Uniform3f(lines_.edge, lighting.edge.r, lighting.edge.g, lighting.edge.b);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        for (const Merged* m : {&stillLines_, &movingLines_})
            if (m->indexCount > 0) {
                DrawLines(*m);
                ++stats_.drawCalls;
                ++stats_.lineDrawCalls;
            }
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        gl_.UseProgram(p.id);
    }
    struct Far {
        size_t index;
        float depth;
    };
    std::vector<Far> order;
    for (size_t i : translucent) {
        const MeshDraw& d = drawable[i];
        if (OutOfView(d, viewProjection)) continue;
        Vector3 centre = d.model.MultiplyPoint((d.mesh->boundsMin() + d.mesh->boundsMax()) * 0.5f);
        order.push_back({i, (viewProjection * Vector4{centre.x, centre.y, centre.z, 1}).w});
    }
    if (!order.empty()) {
        std::stable_sort(order.begin(), order.end(), [](const Far& a, const Far& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Far& t : order) {
            DrawOne(p, drawable[t.index], *gpus[t.index]);
            ++stats_.drawCalls;
            ++stats_.meshes;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Leaves nothing bound that the UI could trip over.
    if (cartoon) {
        glBindTexture(GL_TEXTURE_2D, 0);
        gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        gl_.ActiveTexture(GL_TEXTURE0);
    }
    gl_.DisableVertexAttribArray(kPositionAttribute);
    gl_.DisableVertexAttribArray(kNormalAttribute);
    gl_.DisableVertexAttribArray(kColorAttribute);
    gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl_.BindVertexArray(0);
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
