#pragma once
#include <memory>

#include "engine/base/Color.h"
#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"

// Meshes that make the props read as what they are, made once and shared.
namespace pet::props {

std::shared_ptr<engine::Mesh> Fish();      // about 1 long along z, tail at -z, 0.45 tall
std::shared_ptr<engine::Mesh> Sausage();   // a bent sausage about 1 long along z
std::shared_ptr<engine::Mesh> Loaf();      // a domed loaf 1 x 0.7 x 1.4 (x, y, z), flat underneath
std::shared_ptr<engine::Mesh> Wedge();     // a cheese wedge: a third of a round, 1 across, 0.5 tall
std::shared_ptr<engine::Mesh> Carrot();    // a tapering root 1 long along y, tip down
std::shared_ptr<engine::Mesh> Leaf();      // a flat leaf 1 long along y

}  // namespace pet::props

namespace engine {
class GameObject;
}

// The looks of the house's props, each called by the piece that makes the prop, on the object
// it has just made. A look changes the object's own mesh or adds details under it that draw and
// never collide; the object's collider, body, tag, material and name stay as they are. Details
// are given in world units and fitted to the object's scale at the time of the call.
namespace pet::props {

// A mesh made in world units, fitted to an object of that scale (so that it shows at its
// world size): the vertices divided by the scale, the normals turned to match. Made once for
// each mesh and scale.
std::shared_ptr<engine::Mesh> Fitted(const std::shared_ptr<engine::Mesh>& mesh, engine::Vector3 scale);

// The foods' shapes, for foods about the size of the kitchen's (a 0.22 apple, a 0.24 x 0.16 x
// 0.2 cheese, a 0.22 sausage, a 0.3 x 0.2 x 0.2 loaf, a fish and a carrot lying along x).
void AppleShape(engine::GameObject& apple);  // round with a dimple on top
// A stalk and a leaf on the shaped apple's top, the stalk `height` above the apple's centre.
void AppleStalk(engine::GameObject& apple, float height);
void CheeseShape(engine::GameObject& cheese);    // a wedge with three holes on its top
void SausageShape(engine::GameObject& sausage);  // bent, tied at both ends
void BreadShape(engine::GameObject& bread);      // a domed loaf with three cuts across its top
void FishShape(engine::GameObject& fish);        // head at +x, tail fin, an eye either side
void CarrotShape(engine::GameObject& carrot);    // tapering to its tip at +x, leaves at -x
// The shape of a food of that name (apple with its stalk, cheese, sausage, bread, fish,
// carrot, the milk's carton); other names keep theirs. For the store's copies, made by the name of the ware.
void FoodShape(engine::GameObject& food);

// The knife board's foods: a cucumber's cut piece as a slice with its green rim, a tomato's as
// half a tomato whose flat cut faces the other half (`side` +1 for the half at -x), and the
// whole tomato's green top.
void CucumberSlice(engine::GameObject& piece);
void TomatoHalf(engine::GameObject& piece, float side);
void TomatoTop(engine::GameObject& tomato);

// The milk carton (a box 0.14 x 0.24 x 0.14, its front at -z): a gable top with its fin, a
// blue band round it and a cap.
void MilkCarton(engine::GameObject& milk);

// The kitchen's fixtures, each on the objects its piece makes, measured from those objects.
// The fridge door's panel (front at -z, hinge at -x): a handle over the door's tappable strip
// (the door's collider), a rim round its face and, inside, a liner with two bins' lips.
void FridgeDoorLook(engine::GameObject& door, engine::GameObject& panel);
// A cool liner on the face of one of the fridge's inner walls towards its middle (the parent's
// origin), and a bright lip on a shelf's front edge (-z).
void FridgeLiner(engine::GameObject& wall);
void ShelfLip(engine::GameObject& shelf);
// The sink (a box whose top is the counter's): a basin with a raised rim, its floor and drain,
// a cupboard's doors under it on the counter's face.
void SinkLook(engine::GameObject& sink);
// The basin water's surface, reaching up to the sink's rim as its level grows and no wider than
// the basin.
void SinkWaterLook(engine::GameObject& surface, const engine::GameObject& sink);
// The tap: a chrome column and spout on the sink's back rim, its handle a lever, its water a
// stream from the spout's mouth to the basin's floor with a splash.
void TapLook(engine::GameObject& tap, engine::GameObject& handle, engine::GameObject& water);
// The juicer: a rounded base with a glass jug and its handle, a round lid, a round push button
// with a ring.
void JuicerLook(engine::GameObject& base, engine::GameObject& lid, engine::GameObject& button);
// The juicer's juice (`base` the juicer's base): a round column standing in the jug.
void JuiceLook(engine::GameObject& juice, const engine::GameObject& base);
// The dustbin: a round pedal bin with a domed lid, dark rims and the pedal.
void DustbinLook(engine::GameObject& bin, engine::GameObject& lid);
// The knife lying flat along z: a pointed blade with a curved edge, a rounded handle with a
// bolster and rivets.
void KnifeLook(engine::GameObject& blade, engine::GameObject& handle);

// A pot's or a pan's body (a box of the utensil's size) as round cookware seen from above: a
// round body with a dark inside; the pot also has a handle either side.
void RoundCookware(engine::GameObject& body);
void PotHandles(engine::GameObject& body);
// A burner's flame as a ring of tongues, blue at the foot and orange above (under the flame,
// so they come and go with it).
void FlameTongues(engine::GameObject& flame);
// The oven's heater's red-hot rods under its plate.
void OvenCoils(engine::GameObject& heater);

// An envelope's look on a letter's model: its flap's two folds, a stamp, and the address
// written in the colour of where it goes, with a band of that colour round it.
void LetterLook(engine::GameObject& model, engine::Color address);

// A hedge as a row of round bushes along its top.
void HedgeBushes(engine::GameObject& hedge);
// A ring of flowers round a dig bed, as a root object "DigBedFlowers" at the bed's place on the
// ground.
void BedFlowers(engine::GameObject& bed);
// Light rings of ripples on the pool's water (they rise and fall with its level).
void PoolRipples(engine::GameObject& water);

}  // namespace pet::props
