#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/window/GlApi.h"
#include "engine/render/window/SceneDraws.h"

namespace engine {

struct SceneLighting {
    Vector3 lightDirection{-0.35f, -1.0f, 0.55f};  // the way the light travels, world space
    float ambient = 0.35f;                         // share of the colour lit from everywhere
    Color background{0.55f, 0.72f, 0.86f, 1};
};

// Draws meshes in one flat Lambert-lit colour each. Every call needs the GL context it was
// created in to be current, the destructor included.
class GlRenderer {
public:
    // core: a 3.3 core context (GLSL 330, a vertex array object); else 2.1 (GLSL 120).
    // Null with the reason in `error` when the context lacks what is needed.
    static std::unique_ptr<GlRenderer> Create(bool core, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    SceneLighting lighting;

    // Clears the framebuffer and draws: opaque meshes first, then translucent ones back to
    // front without depth writes.
    void Draw(const std::vector<MeshDraw>& draws, const Matrix4& viewProjection, int width, int height);
    // Only the background, for a frame without a camera.
    void Clear(int width, int height);

    size_t cachedMeshCount() const { return meshes_.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint64_t hash = 0;
        GLuint vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
        uint64_t usedInFrame = 0;
        bool drawable = false;
    };

    GlRenderer() = default;
    bool Build(bool core, std::string& error);
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void Release(GpuMesh& m);
    void DrawOne(const MeshDraw& draw, GpuMesh& gpu);

    GlApi gl_;
    bool core_ = true;
    GLuint program_ = 0, vertexArray_ = 0;
    GLint uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uToLight_ = -1, uAmbient_ = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    uint64_t frame_ = 0;
    std::vector<float> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
};

}  // namespace engine
