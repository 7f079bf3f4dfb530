#pragma once

namespace pet {
class GameManager;
}

// The pieces of the main scene "Pet". Each builds its objects and points the game manager's
// fields at them; a new part of the house is a new piece here.
namespace pet::petscene {

void BuildHouse(GameManager& gm);        // ground, walls, home door, exhaust, camera rig, music
void BuildKitchen(GameManager& gm);      // fridge, oven, stove, sink, juicer, dustbin
void BuildPool(GameManager& gm);         // pool, pipe, pool-side tap, bath cat, camera spots
void BuildCat(GameManager& gm);          // the cat, its foam holder, the dig finds
void BuildKitchenItems(GameManager& gm);  // after the kitchen, pool and cat: fridge slots, food, the drag
void BuildCatMissions(GameManager& gm);  // the first-run intro and the five home missions
void BuildBath(GameManager& gm);         // after the missions: the bath wish's tools, foam and the cat's bath body
void BuildKnife(GameManager& gm);        // the knife board on the kitchen counter, with foods to cut
void BuildMapMissions(GameManager& gm);  // the errands of the mission map, with their step tables
void BuildUi(GameManager& gm);           // coins, panels, map, store, loading, celebration
void BuildStoveItems(GameManager& gm);   // after the kitchen items: burner and oven volumes, set-aside points, pot, pan
void BuildDrinks(GameManager& gm);       // after the stove items: glass spawner, juicer liquid, food disposal
void BuildFixtures(GameManager& gm);     // after the drinks: tap handlers, the tap dispatcher, the bin's opening
void BuildStore(GameManager& gm);        // after the UI: the coin store on its panel
void BuildCatHome(GameManager& gm);      // last: the cat's zones, cloud, stick, cameras, paths
void BuildHints(GameManager& gm);        // after the cat's home: the hint line over every waiting step

}  // namespace pet::petscene
