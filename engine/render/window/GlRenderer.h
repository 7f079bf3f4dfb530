#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Palette.h"
#include "engine/render/window/GlApi.h"
#include "engine/render/window/SceneDraws.h"

namespace engine {

// How the scene is lit and shaded.
enum class RenderLook {
    Cartoon,  // sun with shadows, sky light, banded shading, dark edges on round shapes and ink
              // lines along the creases of flat-faced ones
    Flat,     // one Lambert-lit colour per mesh, no shadows (the cheap look)
};

struct SceneLighting {
    Vector3 lightDirection{0.3f, -1.0f, 0.55f};  // the way the sunlight travels, world space
    float ambient = 0.35f;                         // share of the colour lit from everywhere (flat look)
    Color background = palette::kSky;
    Color sun = palette::kSun;
    Color skyLight = palette::kSkyLight;        // from above, on faces the sun does not reach
    Color groundLight = palette::kGroundLight;  // from below
    Color edge = palette::kInk;                 // the outline on round shapes
};

// What the last frame cost the GPU in calls.
struct RenderStats {
    int meshes = 0;           // drawn (or cast shadows)
    int drawCalls = 0;        // in the picture itself
    int shadowDrawCalls = 0;  // in the shadow pass
    int lineDrawCalls = 0;    // of drawCalls, the ink lines'
    int lines = 0;            // ink lines drawn
    int stillMeshes = 0;      // in the buffer of still meshes, built again only when they change
    int movingMeshes = 0;     // in the buffer of moving ones, filled every frame
};

// Draws meshes in one colour each on an OpenGL 3.3 core context. The shaders' sources are
// GLSL that also compiles as GLSL ES 3.00 (OpenGL ES 3.0, WebGL 2) with only the version line
// changed. Opaque meshes are drawn in two calls a pass: the still ones from one buffer made
// when they last changed, the moving ones from one filled each frame (both in world space,
// the colour in each vertex); translucent ones one by one, back to front. In the cartoon
// look the ink lines of the opaque meshes' creases follow, merged the same way (two calls).
// Every call needs the GL context it was created in to be current, the destructor included.
class GlRenderer {
public:
    static constexpr int kShadowMapSize = 2048;        // every mesh's shadow, over the whole scene
    static constexpr int kMovingShadowEvery = 3;       // frames between two draws of the moving meshes' shadows
    static constexpr float kLineWidth = 2.5f;          // ink lines, pixels at 720 lines (wider on larger screens)

    // Null with the reason in `error` when the context lacks what is needed (the renderer
    // needs 3.3 core, or ES 3.0 on the web).
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    SceneLighting lighting;
    RenderLook look = RenderLook::Cartoon;

    // Clears the framebuffer and draws: the shadow map (cartoon look), the opaque meshes,
    // then translucent ones back to front without depth writes. `eye` is the camera's world
    // position.
    void Draw(const std::vector<MeshDraw>& draws, const Matrix4& viewProjection, Vector3 eye, int width, int height);
    // Only the background, for a frame without a camera.
    void Clear(int width, int height);

    size_t cachedMeshCount() const { return meshes_.size(); }
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t hash = 0;
        GLuint vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        uint64_t usedInFrame = 0;
        bool drawable = false;
        std::vector<float> vertices;  // as uploaded, for merging
        std::vector<uint32_t> indices;
        std::vector<float> lines;  // its creases (BuildCreaseLines), once asked for
        bool linesBuilt = false;
    };
    // Many meshes in world space in one buffer.
    struct Merged {
        GLuint vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        uint64_t signature = 0;
        bool built = false;
    };
    struct Program {
        GLuint id = 0;
        GLint model = -1, viewProjection = -1, normalMatrix = -1, toSun = -1, ambient = -1;
        GLint lightViewProjection = -1, shadow = -1, sun = -1, sky = -1, ground = -1, edge = -1, eye = -1;
        GLint viewport = -1, lineWidth = -1;
    };

    GlRenderer() = default;
    bool Build(std::string& error);
    bool BuildProgram(Program& p, const char* vertex, const char* fragment, std::string& error);
    struct ShadowMap {
        GLuint texture = 0, framebuffer = 0;
        int size = 0;
    };
    bool BuildShadowMap(ShadowMap& map, int size, std::string& error);
    // Texels of the shadow map, x0 <= x < x1 and y0 <= y < y1; empty when x0 == x1.
    struct ShadowPatch {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        void Grow(const ShadowPatch& o) {
            if (o.empty()) return;
            if (empty()) {
                *this = o;
                return;
            }
            x0 = std::min(x0, o.x0);
            y0 = std::min(y0, o.y0);
            x1 = std::max(x1, o.x1);
            y1 = std::max(y1, o.y1);
        }
    };
    // Where the world box lo..hi falls on the shadow map (empty if nowhere).
    ShadowPatch PatchOf(Vector3 lo, Vector3 hi) const;
    // Clears the patch (the whole map when empty) and draws every caster into it.
    void ShadowPass(ShadowMap& map, const ShadowPatch& patch, const Matrix4& lightViewProjection);
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    // The scratch vertices and indices into the two buffers (made when 0); the index count.
    GLsizei FillBuffers(GLuint& vertexBuffer, GLuint& indexBuffer, GLenum usage);
    // Fills `m` with the draws' meshes in world space.
    void Merge(Merged& m, const std::vector<size_t>& which, const std::vector<MeshDraw>& draws,
               const std::vector<GpuMesh*>& gpus, GLenum usage);
    // Fills `m` with the draws' crease lines in world space.
    void MergeLines(Merged& m, const std::vector<size_t>& which, const std::vector<MeshDraw>& draws,
                    const std::vector<GpuMesh*>& gpus, GLenum usage);
    void DrawLines(const Merged& m);
    void Release(GpuMesh& m);
    void Release(Merged& m);
    void DrawOne(const Program& p, const MeshDraw& draw, GpuMesh& gpu);
    void DrawMerged(const Program& p, const Merged& m);
    Matrix4 LightView() const;

    GlApi gl_;
    Program flat_, cartoon_, depth_, lines_;
    GLuint vertexArray_ = 0;
    ShadowMap shadow_;
    Matrix4 shadowLight_;       // as the map was drawn with
    ShadowPatch movingPatch_;   // where the moving meshes' shadows were drawn last
    uint64_t movingShadowMembers_ = 0;
    uint64_t cartoonFrames_ = 0;
    uint64_t stillShadowSignature_ = 0;
    bool stillShadowBuilt_ = false;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Merged still_, moving_, stillLines_, movingLines_;
    StillGroups stillness_;
    RenderStats stats_;
    uint64_t frame_ = 0;
    std::vector<float> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
};

}  // namespace engine
