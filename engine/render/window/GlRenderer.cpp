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
constexpr GLint kShadowUnit = 1;  // unit 0 is left to the UI

// The version line goes before every source; the sources themselves keep to what GLSL 3.30
// and GLSL ES 3.00 share (explicit precision, `in`/`out`, one declared colour output).
constexpr const char* kVersionLine = "#version 330 core\n";

constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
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
uniform vec4 uColor;
uniform vec3 uToSun;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToSun), 0.0);
    fragColor = vec4(uColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), uColor.a);
}
)";

// Sunlight in two bands with a soft terminator, cut by the shadow map (four filtered taps);
// light from the sky and the floor by which way a face looks; a dark line where a round
// surface turns away from the eye (flat faces, whose normal does not bend, get none).
constexpr const char* kCartoonFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEdge;
uniform vec3 uEye;
uniform sampler2DShadow uShadow;
out vec4 fragColor;

float Sunlit(float facing) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(uShadow, 0).x);
    float ref = p.z - 0.0008 - 0.0025 * (1.0 - facing);
    float lit = texture(uShadow, vec3(p.xy + vec2(-0.7, -0.7) * texel, ref));
    lit += texture(uShadow, vec3(p.xy + vec2(0.7, -0.7) * texel, ref));
    lit += texture(uShadow, vec3(p.xy + vec2(-0.7, 0.7) * texel, ref));
    lit += texture(uShadow, vec3(p.xy + vec2(0.7, 0.7) * texel, ref));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    float facing = dot(n, uToSun);
    float sun = smoothstep(0.0, 0.12, facing);
    if (sun > 0.0) sun *= Sunlit(clamp(facing, 0.0, 1.0));
    float band = 0.82 + 0.18 * smoothstep(0.5, 0.56, facing);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 colour = uColor.rgb * (ambient * 0.6 + uSun * (0.5 * sun * band));

    vec3 toEye = normalize(uEye - vWorld);
    float bend = length(fwidth(n)) / max(length(fwidth(vWorld)), 1e-4);
    float edge = (1.0 - smoothstep(0.18, 0.34, abs(dot(n, toEye)))) * smoothstep(0.4, 1.2, bend);
    colour = mix(colour, uEdge * (0.4 + 0.6 * uColor.rgb), edge * 0.85);
    fragColor = vec4(colour, uColor.a);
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

uint64_t ColourKey(Color c) {
    uint64_t h = 1469598103934665603ull;
    const float channels[4] = {c.r, c.g, c.b, c.a};
    auto* p = reinterpret_cast<const unsigned char*>(channels);
    for (size_t i = 0; i < sizeof channels; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

void Grow(Vector3& lo, Vector3& hi, Vector3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// World bounds of a mesh's bounds carried through a transform.
void GrowByDraw(Vector3& lo, Vector3& hi, const MeshDraw& d) {
    Vector3 a = d.mesh->boundsMin(), b = d.mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner)
        Grow(lo, hi, d.model.MultiplyPoint({corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z}));
}

bool BoxOutOfView(Vector3 lo, Vector3 hi, const Matrix4& viewProjection) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        Vector4 c = viewProjection * Vector4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1};
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int side : outside)
        if (side == 8) return true;
    return false;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(bool core, std::string& error) {
    if (!core) {
        error = "the renderer needs an OpenGL 3.3 core context";
        return nullptr;
    }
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
    p.color = at("uColor");
    p.toSun = at("uToSun");
    p.ambient = at("uAmbient");
    p.lightViewProjection = at("uLightViewProjection");
    p.shadow = at("uShadow");
    p.sun = at("uSun");
    p.sky = at("uSky");
    p.ground = at("uGround");
    p.edge = at("uEdge");
    p.eye = at("uEye");
    return true;
}

bool GlRenderer::BuildShadowMap(std::string& error) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl_.GenFramebuffers(1, &shadowFramebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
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
    gl_.GenVertexArrays(1, &vertexArray_);
    return BuildShadowMap(error);
}

GlRenderer::~GlRenderer() {
    if (!gl_.DeleteBuffers) return;  // never got as far as loading
    for (auto& [key, m] : meshes_) Release(m);
    for (auto& [key, b] : batches_) Release(b);
    if (vertexArray_) gl_.DeleteVertexArrays(1, &vertexArray_);
    if (shadowFramebuffer_) gl_.DeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    for (Program* p : {&flat_, &cartoon_, &depth_})
        if (p->id) gl_.DeleteProgram(p->id);
}

void GlRenderer::Release(GpuMesh& m) {
    if (m.vertexBuffer) gl_.DeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) gl_.DeleteBuffers(1, &m.indexBuffer);
    m.vertexBuffer = m.indexBuffer = 0;
}

void GlRenderer::Release(Batch& b) {
    if (b.vertexBuffer) gl_.DeleteBuffers(1, &b.vertexBuffer);
    if (b.indexBuffer) gl_.DeleteBuffers(1, &b.indexBuffer);
    b.vertexBuffer = b.indexBuffer = 0;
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

GlRenderer::Batch* GlRenderer::BatchFor(const StillGroups::Group& group, const std::vector<MeshDraw>& draws) {
    Batch& b = batches_[ColourKey(group.color)];
    b.usedInFrame = frame_;
    if (b.vertexBuffer && b.signature == group.signature) return b.indexCount > 0 ? &b : nullptr;
    b.signature = group.signature;
    vertexScratch_.clear();
    indexScratch_.clear();
    b.lo = {FLT_MAX, FLT_MAX, FLT_MAX};
    b.hi = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (size_t i : group.members) {
        // Members were uploaded, so their triangles are known to be sound.
        AppendWorldVertexData(*draws[i].mesh, draws[i].model, vertexScratch_, indexScratch_);
        GrowByDraw(b.lo, b.hi, draws[i]);
    }
    if (!b.vertexBuffer) gl_.GenBuffers(1, &b.vertexBuffer);
    if (!b.indexBuffer) gl_.GenBuffers(1, &b.indexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                   vertexScratch_.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                   indexScratch_.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(indexScratch_.size());
    return b.indexCount > 0 ? &b : nullptr;
}

void GlRenderer::Bind(GLuint vertexBuffer, GLuint indexBuffer) {
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const GLsizei stride = 6 * sizeof(float);
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(3 * sizeof(float)));
}

void GlRenderer::DrawOne(const Program& p, const MeshDraw& draw, GpuMesh& gpu) {
    // Meshes wind clockwise seen from the front; a mirroring transform turns that around.
    glFrontFace(draw.model.Determinant3() < 0 ? GL_CCW : GL_CW);
    gl_.UniformMatrix4fv(p.model, 1, GL_FALSE, draw.model.m);
    if (p.normalMatrix >= 0) {
        Matrix3 normal = NormalMatrix(draw.model);
        gl_.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal.m);
    }
    if (p.color >= 0) gl_.Uniform4f(p.color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    Bind(gpu.vertexBuffer, gpu.indexBuffer);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawBatch(const Program& p, const Batch& b) {
    // Already in world space, every triangle with the unmirrored winding.
    glFrontFace(GL_CW);
    static const Matrix4 kIdentity;
    static const Matrix3 kNoTurn;
    gl_.UniformMatrix4fv(p.model, 1, GL_FALSE, kIdentity.m);
    if (p.normalMatrix >= 0) gl_.UniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, kNoTurn.m);
    Bind(b.vertexBuffer, b.indexBuffer);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
}

Matrix4 GlRenderer::LightViewProjection(Vector3 lo, Vector3 hi) const {
    // Looking along the sunlight: rows right, up and forward, then the box the scene fills in
    // that frame mapped onto clip space.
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
    Vector3 vlo{FLT_MAX, FLT_MAX, FLT_MAX}, vhi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int corner = 0; corner < 8; ++corner)
        Grow(vlo, vhi, view.MultiplyPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    Matrix4 box;
    const float mins[3] = {vlo.x, vlo.y, vlo.z}, maxs[3] = {vhi.x, vhi.y, vhi.z};
    for (int i = 0; i < 3; ++i) {
        float extent = std::max(maxs[i] - mins[i], 1e-3f);
        box.at(i, i) = 2 / extent;
        box.at(i, 3) = -1 - 2 * mins[i] / extent;
    }
    return box * view;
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
    // Upload (or find) every mesh first: the still groups need each mesh's content hash.
    std::vector<GpuMesh*> gpus(draws.size(), nullptr);
    std::vector<uint64_t> hashes(draws.size(), 0);
    std::vector<MeshDraw> drawable;
    drawable.reserve(draws.size());
    std::vector<GpuMesh*> drawableGpu;
    for (const MeshDraw& d : draws) {
        if (d.color.a <= 0) continue;
        GpuMesh* gpu = Upload(d.mesh);
        if (!gpu) continue;
        drawable.push_back(d);
        drawableGpu.push_back(gpu);
        hashes[drawable.size() - 1] = gpu->hash;
    }
    hashes.resize(drawable.size());
    std::vector<size_t> single;
    std::vector<StillGroups::Group> groups;
    still_.Sort(drawable, hashes, single, groups);
    std::vector<Batch*> batches;
    for (const StillGroups::Group& g : groups)
        if (Batch* b = BatchFor(g, drawable)) {
            batches.push_back(b);
            stats_.batchedMeshes += static_cast<int>(g.members.size());
        }

    GLint screenFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
    gl_.BindVertexArray(vertexArray_);
    gl_.EnableVertexAttribArray(kPositionAttribute);
    gl_.EnableVertexAttribArray(kNormalAttribute);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    const bool cartoon = look == RenderLook::Cartoon;
    Matrix4 lightViewProjection;
    if (cartoon) {
        // The shadow pass covers everything opaque, seen or not: what is out of view still
        // casts shadows into it.
        Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (Batch* b : batches) {
            Grow(lo, hi, b->lo);
            Grow(lo, hi, b->hi);
        }
        for (size_t i : single)
            if (drawable[i].color.a >= 1) GrowByDraw(lo, hi, drawable[i]);
        if (lo.x <= hi.x) lightViewProjection = LightViewProjection(lo, hi);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Both sides cast (floors and cards are one-sided); the offset keeps a face from
        // shadowing itself.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        gl_.UseProgram(depth_.id);
        gl_.UniformMatrix4fv(depth_.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
        for (Batch* b : batches) {
            DrawBatch(depth_, *b);
            ++stats_.shadowDrawCalls;
        }
        for (size_t i : single)
            if (drawable[i].color.a >= 1) {
                DrawOne(depth_, drawable[i], *drawableGpu[i]);
                ++stats_.shadowDrawCalls;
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
        gl_.UniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, lightViewProjection.m);
        auto rgb = [&](GLint at, Color c) { gl_.Uniform3f(at, c.r, c.g, c.b); };
        rgb(p.sun, lighting.sun);
        rgb(p.sky, lighting.skyLight);
        rgb(p.ground, lighting.groundLight);
        rgb(p.edge, lighting.edge);
        gl_.Uniform3f(p.eye, eye.x, eye.y, eye.z);
        gl_.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        gl_.Uniform1i(p.shadow, kShadowUnit);
    } else {
        gl_.Uniform1f(p.ambient, lighting.ambient);
    }

    for (size_t gi = 0; gi < batches.size(); ++gi) {
        const Batch& b = *batches[gi];
        if (BoxOutOfView(b.lo, b.hi, viewProjection)) continue;
        Color c = groups[gi].color;
        gl_.Uniform4f(p.color, c.r, c.g, c.b, c.a);
        DrawBatch(p, b);
        ++stats_.drawCalls;
        ++stats_.batches;
    }
    struct Translucent {
        size_t index;
        float depth;
    };
    std::vector<Translucent> translucent;
    for (size_t i : single) {
        const MeshDraw& d = drawable[i];
        if (OutOfView(d, viewProjection)) continue;
        if (d.color.a < 1) {
            Vector3 centre = d.model.MultiplyPoint((d.mesh->boundsMin() + d.mesh->boundsMax()) * 0.5f);
            translucent.push_back({i, (viewProjection * Vector4{centre.x, centre.y, centre.z, 1}).w});
            continue;
        }
        DrawOne(p, d, *drawableGpu[i]);
        ++stats_.drawCalls;
    }
    if (!translucent.empty()) {
        std::stable_sort(translucent.begin(), translucent.end(),
                         [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Translucent& t : translucent) {
            DrawOne(p, drawable[t.index], *drawableGpu[t.index]);
            ++stats_.drawCalls;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Leaves nothing bound that the UI could trip over.
    if (cartoon) {
        glBindTexture(GL_TEXTURE_2D, 0);
        gl_.ActiveTexture(GL_TEXTURE0);
    }
    gl_.DisableVertexAttribArray(kPositionAttribute);
    gl_.DisableVertexAttribArray(kNormalAttribute);
    gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl_.BindVertexArray(0);
    gl_.UseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);

    // Meshes and groups not drawn this frame have gone (or are hidden, or moved); their
    // buffers go too.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.usedInFrame != frame_) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = batches_.begin(); it != batches_.end();) {
        if (it->second.usedInFrame != frame_) {
            Release(it->second);
            it = batches_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
