#pragma once
#include <deque>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Color.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "missions/PortMission.h"
#include "scenes/Builder.h"
#include "scenes/pet/Boards.h"

namespace engine {
class PlayableDirector;
}

namespace pet {
class GameManager;
}

// What the four errands of the map are built from: a place of its own with its steps, and the
// props, zones, boards and views they share. Each errand has a file of its own.
namespace pet::petscene::errand {

using build::GameObject;
using build::Vector2;
using build::Vector3;
using engine::Color;

// One step of an errand: its cutscene ("<mission>.<step>.Timeline"), its props and its
// controls, all off until the mission player switches them on.
struct Step {
    PortMission::Mission record;
    GameObject* props;
    GameObject* controls;
    engine::PlayableDirector* director;
};

// An errand's place: its own ground (walkable for the agents and the cat's paths), where the
// cat starts, its mission player and its steps.
class Errand {
public:
    Errand(int index, Vector3 at);
    // Where the cat starts, in the place's frame (at first 2 before its near edge, facing +z).
    void StartCatAt(Vector3 at);
    // A step: its cutscene of `seconds`, its props and controls, switched on by the player.
    Step& Add(const char* step, float seconds);
    // Called once every step is added.
    GameObject* Finish();

    std::string Prefixed(const std::string& what) const { return name_ + "." + what; }
    GameObject* root() const { return root_; }

private:
    std::string name_;
    GameObject* root_;
    GameObject* start_;
    PortMission* player_;
    std::deque<Step> steps_;  // stable: callers hold a step while adding the next
};

inline constexpr Vector3 kGate{2, 1, 1};
// The first gate of an errand that has one, and where the cat starts before it: near enough
// that the follow camera shows the gate's arch under the cat's thought cloud, not behind it.
inline constexpr Vector3 kFirstGate{0, 0.3f, 4}, kBeforeFirstGate{0, 0, 0.5f};
inline constexpr engine::Color kPaper{0.97f, 0.95f, 0.85f};

// A gate the cat walks through to the errand's next step: its trigger (tagged `tag`, `kGate` in
// size) under a wooden arch with a pulsing ring on the ground, so the player sees where to go.
GameObject* Gate(const std::string& name, GameObject* parent, const char* tag, Vector3 at);
// The colours of a building: its walls, its roof and the frames of its door and windows.
struct Facade {
    Color walls, roof, trim;
};
// A small building whose front (a door between two windows) faces -z, turned `turn` degrees
// about y: walls `size` big with a pitched roof over a gable; the walls are one solid box.
GameObject* Building(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, float turn,
                     const Facade& facade);
// The hotel where an errand ends, on the "Hotel" step's props: a cream building with a red sign
// and three gold stars over its door. Placed to one side ahead of where the cat stands when the
// step starts, so the follow camera shows it beside the cat's thought cloud, not behind it.
GameObject* Hotel(Errand& e, GameObject* parent, Vector3 at, float turn);
// A dig spot: a box trigger whose first child (its mound) plays the digging when the cat arrives.
void DigZone(const std::string& name, GameObject* parent, const char* tag, Vector3 at);
// A solid prop; `blocks` makes the agents and the cat's paths go round it.
GameObject* Prop(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, engine::Color color,
                 bool blocks = false);
// Something shown for a while (a celebration, a cloud): it bobs while it is on.
GameObject* Bobbing(GameObject* object, float height);
// The errand's screen overlay, above the game's own UI.
GameObject* Board(const std::string& name, GameObject* parent);
// A slot on a board: an outline the piece goes into, tagged with the piece it takes.
engine::RectTransform* Slot(const std::string& name, GameObject* board, Vector2 at, Vector2 size, const char* tag,
                            engine::Color color);
// A sparkle shown where an accepted piece went, for its two seconds.
engine::Prefab Sparkle();
// The sound of a piece refused by its slot.
engine::AudioSource* WrongSound(GameObject* board);
// A camera over the place where the player drags letters; while it is on it has the view.
GameObject* View(const std::string& name, GameObject* parent, Vector3 at, Vector3 lookAt);

// A piece of class Piece on a board, dragged by the finger towards `slot`.
template <class Piece>
Piece* PieceOn(const std::string& name, GameObject* board, Vector2 at, Vector2 size, const char* tag, Color color,
               engine::RectTransform* slot, engine::AudioSource* wrong) {
    engine::Image* image =
        build::Picture(name, board, build::Place{.anchor = {0.5f, 0.5f}, .offset = {at.x, at.y}, .size = {size.x, size.y}}, color);
    image->gameObject()->SetTag(tag);
    auto* piece = image->gameObject()->AddComponent<Piece>();
    piece->snapSlot = slot;
    piece->Wrong = wrong;
    return piece;
}

// A drag-to-slot puzzle of class Piece in the step's cutscene: a slot showing a pale copy of the
// piece that fits it, that piece (with the effect that resumes the cutscene) drawn in blue on
// its card, and one that does not, drawn in orange. The slot's side is what the piece grows to
// once accepted. The board is part of the frozen cutscene, so it goes when the cutscene ends,
// as the step's controls (the gate to walk to next) come on.
template <class Piece>
void SlotPuzzle(Errand& e, Step& puzzle, const char* what, const char* tag, const char* other, float pieceSize,
                float slotSide, boards::Draw draw, boards::Draw drawOther) {
    const Color blue{0.3f, 0.6f, 0.95f}, orange{0.95f, 0.45f, 0.3f};
    GameObject* board = Board(e.Prefixed(std::string(what) + "Board"), puzzle.record.Timeline.get());
    build::FullPanel(e.Prefixed(std::string(what) + "Backdrop"), board, {0.1f, 0.1f, 0.2f, 0.55f})->raycastTarget = false;
    engine::AudioSource* wrong = WrongSound(board);
    engine::RectTransform* slot = Slot(e.Prefixed(std::string(what) + "Slot"), board, {0, 60}, {slotSide, slotSide}, tag,
                                       {1, 1, 1, 0.35f});
    draw(slot->gameObject(), boards::kPale);
    auto* right = PieceOn<Piece>(e.Prefixed(std::string(what) + "Piece"), board, {-260, -50}, {pieceSize, pieceSize}, tag,
                                 boards::kCard, slot, wrong);
    right->snapEffectPrefab = Sparkle();
    draw(right->gameObject(), blue);
    auto* wrongPiece = PieceOn<Piece>(e.Prefixed(std::string(what) + "Wrong" + "Piece"), board, {260, -50},
                                      {pieceSize, pieceSize}, other, boards::kCard, slot, wrong);
    drawOther(wrongPiece->gameObject(), orange);
}

// The errands, each on its place.
GameObject* Laundry(Errand& e);
GameObject* Post(Errand& e);
GameObject* Farm(GameManager& gm, Errand& e);
GameObject* Bakery(Errand& e);

}  // namespace pet::petscene::errand
