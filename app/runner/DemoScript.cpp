#include "app/runner/Session.h"

namespace pet::runner {

// Timed against the scenes' tuning (the intro's length, the errand's step delays) with half a
// second of margin round every change it checks.
const char* const kDemoScript = R"paw(# Paw House demo: a first run, from the privacy screen to the hotel payout of a map errand.

# The privacy policy, accepted anew at every launch; the splash follows 2 s later.
expect active panel0 1
click Accept
expect active panel1 1
until-scene Splash 3
# The splash asks for two banners and an interstitial, then loads the main scene 11 s later.
until-scene Pet 12
frames 1

# First run: the intro plays with a balance of 50; the coin drain waits for its end.
expect active StrtCutSeen 1
expect text Coin 50
wait 8.5
expect active StrtCutSeen 0
expect active CatMission0 1
expect get Checker 1

# The drain cuts the balance to 38, 26, 13 and 0, 10, 21, 32 and 43 s after the intro.
wait 10
expect text Coin 38
expect active CoinDetectParticle 1
text Coin
wait 11
expect text Coin 26
wait 11
expect text Coin 13
wait 11
expect text Coin 0
text Coin
wait 1
expect active AdPan 1
active AdPan

# Watching an ad: the loading screen, an interstitial, 100 coins five seconds after the tap.
click WatchAdBtn
expect active AdPan 0
expect active Loading 1
wait 5.5
expect active Loading 0
expect text Coin 100
text Coin

# The map offers one errand at a time, never the same twice in a row: the post office first,
# the chicks at the next opening, the laundry at the third. Choosing it stores it and reloads
# the scene 4 s later.
click MapBtn
expect active Map 1
expect active MissionIcon1 1
expect active MissionIcon0 0
click MapClose
click MapBtn
expect active MissionIcon2 1
click MapClose
click MapBtn
expect active MissionIcon0 1
expect active MissionIcon1 0
click MapMissionBtn0
expect active Loading 1
expect get MapMiss 0
wait 4.5
expect active MapMission0 1
expect active CatMission0 0
expect active MapMission0.Port_Strt.Timeline 1

# Each step plays its cutscene, then hands over to its controls. The cat's zones, the shirt
# and the puzzle move the errand on; here the script makes their calls.
wait 5.5
expect active MapMission0.Port_Strt.Timeline 0
expect active MapMission0.Port_Strt.Cntrl 1
call PortMission.Mission_Off Port_Strt
call PortMission.Mission_Play Port_Mid
wait 4.5
expect active MapMission0.Port_Mid.Cntrl 1
call PortMission.Mission_Off Port_Mid
call PortMission.Mission_Play Port_End
wait 4.5
call PortMission.Mission_Off Port_End
call PortMission.Mission_Play Deliver
wait 6.5
call PortMission.Mission_Off Port_End
call PortMission.Mission_Off Deliver
call PortMission.Mission_Play Puzzle
wait 3.5
expect active MapMission0.Puzzle.Timeline 1
expect active MapMission0.Puzzle.Cntrl 0
call PortMission.On_Continue Puzzle
wait 7.5
expect active MapMission0.Puzzle.Cntrl 1
call PortMission.Mission_Off Puzzle
call PortMission.Mission_Play Hotel

# The hotel: a celebration for 3 s, 50 coins, the loading screen for 5 s, then the map.
wait 3.5
expect active Celeb 1
expect get TotalCash 25
get TotalCash
wait 3
expect active Celeb 0
expect get TotalCash 75
expect text Coin 75
get TotalCash
expect active Loading 1
wait 5
expect active Loading 0
expect active Map 1
active Map
)paw";

}  // namespace pet::runner
