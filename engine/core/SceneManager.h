#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Object;

struct Scene {
    std::string name;
    int buildIndex = -1;
};

// Facade over the running launch's scenes. Loads take effect at the end of the frame.
class SceneManager {
public:
    static Scene GetActiveScene();
    static void LoadScene(std::string_view name);  // unknown name: an error line, nothing loads
    static void LoadScene(int buildIndex);
    static int sceneCountInBuildSettings();
    static void DontDestroyOnLoad(GameObject* object);  // keeps the object's root across loads
};

// Destroys an object or a component at the end of this frame, or after `delay` seconds of game time.
void Destroy(Object* object, float delay = 0.0f);

}  // namespace engine
