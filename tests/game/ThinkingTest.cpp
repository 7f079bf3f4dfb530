/*
 * Checks the timing of the thinking cloud and the random choice of the mission map. Build() sets
 * up the scene for a given Cloud key, State() packs what is visible and usable into one integer,
 * and Watch() steps the frames and notes each change with its time, which ExpectChanges() compares
 * with the expected list. Openings() works apart from these: it opens a map repeatedly and returns
 * the icon shown each time.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/MissionMapManager.h"
#include "game/MusicPlaylist.h"
#include "game/Thinking.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

using pet::Thinking;

// The cloud and its scene objects, all as the scene leaves them: hidden, buttons locked.
struct ThinkingTest : CatTest {
    Thinking* thinking = nullptr;
    GameObject* camera = nullptr;
    pet::MusicPlaylist* tune = nullptr;
    std::vector<engine::Button*> buttons;  // MapBtn, BathBtn, MapBtn2, BathBtn2

    void Build(int cloudKey) {
        // Must be stored before the component's first frame, which decides by it between a first
        // run and a returning player.
        store.SetInt("Cloud", cloudKey);
        thinking = GameObject::Create("Thinking")->AddComponent<Thinking>();
        thinking->Cloud = Off(GameObject::Create("Cloud"));
        thinking->Hightcloud = Off(GameObject::Create("Hightcloud"));
        thinking->MapHight = Off(GameObject::Create("MapHight"));
        camera = At("CloudCam", {0, 2, 5});
        thinking->Camera = camera;
        thinking->Pos = At("Pos", {0, 1, 2});
        GameObject* wish = Off(GameObject::Create("Items0"));
        tune = wish->AddComponent<pet::MusicPlaylist>();
        tune->musicTracks = {engine::AudioClip("wish", 1)};
        // Off at first, so the music bit in State() shows when Thinking switches it on.
        tune->SetEnabled(false);
        thinking->Items = {wish, Off(GameObject::Create("Items1"))};
        // This order is the order of the last four bits in State() and of kMap, kBath, kMap2 and
        // kBath2.
        for (const char* name : {"MapBtn", "BathBtn", "MapBtn2", "BathBtn2"}) {
            auto* b = GameObject::Create(name)->AddComponent<engine::Button>();
            b->interactable = false;
            buttons.push_back(b);
        }
        thinking->MapBtn = buttons[0]->gameObject();
        thinking->BathBtn = buttons[1]->gameObject();
        thinking->MapBtn2 = buttons[2]->gameObject();
        thinking->BathBtn2 = buttons[3]->gameObject();
        Frames(1);
    }
    // Bits: cloud, wish, zoomed cloud, music, highlight, then the four buttons usable.
    int State() const {
        // bit doubles with each entry, so the list order must match the constants below. Cloud,
        // wish and music on, for example, give 1 + 2 + 8 = 11.
        int s = 0, bit = 1;
        for (bool on : {thinking->Cloud->activeSelf(), thinking->Items[0]->activeSelf(), thinking->Hightcloud->activeSelf(),
                        tune->enabled(), thinking->MapHight->activeSelf(), buttons[0]->interactable,
                        buttons[1]->interactable, buttons[2]->interactable, buttons[3]->interactable}) {
            if (on) s |= bit;
            bit <<= 1;
        }
        return s;
    }
    // Game time of each change of State() over `seconds`, from now.
    std::vector<std::pair<double, int>> Watch(double seconds) {
        std::vector<std::pair<double, int>> out;
        const double t0 = rt->time().time;
        // Taken before the first frame, so a state that already holds at the call is not reported
        // as a change.
        int last = State();
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        while (rt->time().time - t0 < seconds - 1e-9) {
            rt->Frame(kFrame);
            // The assignment in the braces records the new state and makes it the next baseline.
            // Changes that fall in the same frame become one entry.
            if (int s = State(); s != last) out.push_back({rt->time().time - t0, last = s});
        }
        return out;
    }
    static void ExpectChanges(const std::vector<std::pair<double, int>>& got, const std::vector<std::pair<double, int>>& want) {
        // Ends this helper on a mismatch, before the loop could index past the shorter list; the
        // calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Changes are seen at frame ends, so the tolerance allows for rounding but fails a
            // step that comes a whole frame early or late.
            EXPECT_NEAR(got[i].first, want[i].first, kFrame * 0.6) << "change " << i;
            EXPECT_EQ(got[i].second, want[i].second) << "change " << i;
        }
    }
};

constexpr int kCloud = 1, kWish = 2, kHigh = 4, kMusic = 8, kMapHight = 16, kMap = 32, kBath = 64, kMap2 = 128,
              kBath2 = 256;

TEST_F(ThinkingTest, TheTutorialShowsTheCloudTheWishAndTheZoomThenStartsTheWishMusic) {
    Build(0);
    EXPECT_EQ(Thinking::Instance.get().get(), thinking);
    EXPECT_EQ(State(), 0);  // a first run waits for the tutorial
    thinking->StrtTutorial();
    EXPECT_EQ(Key("Cloud"), 1);  // at once: leaving now still counts it as seen
    EXPECT_EQ(State(), kCloud);
    const Vector3 before = camera->transform()->position();
    const engine::Quaternion turn = camera->transform()->rotation();
    // The states run 1, 3, 7, 11: at 10 s the zoomed cloud goes off in the same frame as the music
    // comes on.
    ExpectChanges(Watch(11), {{2, kCloud | kWish}, {4, kCloud | kWish | kHigh}, {10, kCloud | kWish | kMusic}});
    // Guards the next check: without a move, equality with Pos could hold just because both began
    // at the same place.
    EXPECT_NE(camera->transform()->position(), before);
    EXPECT_EQ(camera->transform()->position(), thinking->Pos->transform()->position());
    EXPECT_EQ(camera->transform()->rotation(), turn);
    EXPECT_EQ(State() & (kMap | kBath | kMap2 | kBath2), 0);  // the buttons are not the tutorial's
}

TEST_F(ThinkingTest, AReturningPlayerGetsTheButtonsAtOnceAndTheCloudAfterFiveSecondsWithoutAZoom) {
    Build(1);
    const Vector3 before = camera->transform()->position();
    const int buttonsOn = kMap | kBath | kMap2 | kBath2;
    EXPECT_EQ(State(), buttonsOn);
    // Cloud, wish and music arrive in one frame, hence a single entry: 480 for the four buttons
    // becomes 491.
    ExpectChanges(Watch(8), {{5, buttonsOn | kCloud | kWish | kMusic}});
    EXPECT_EQ(camera->transform()->position(), before);
}

// Only a stored 1 means the tutorial was seen; any other value is a first run that waits for it.
TEST_F(ThinkingTest, AKeyOtherThanOneWaitsForTheTutorial) {
    // The 8 s watch outlasts the 5 s delay of a returning player, so a key wrongly taken as seen
    // would show the cloud.
    for (int key : {2, -1}) {
        Build(key);
        EXPECT_EQ(State(), 0) << "Cloud = " << key;
        ExpectChanges(Watch(8), {});
    }
}

TEST_F(ThinkingTest, TheMapButtonIsHighlightedAfterTenSecondsAndUsableThreeSecondsLater) {
    Build(0);
    // MapShow() unlocks the first pair of buttons; the kMap2 and kBath2 bits stay clear
    // throughout.
    thinking->MapShow();
    ExpectChanges(Watch(16), {{10, kMapHight}, {13, kMapHight | kMap | kBath}, {15, kMap | kBath}});
}

TEST_F(ThinkingTest, StartingTheTutorialTwiceRepeatsEachStep) {
    Build(0);
    thinking->StrtTutorial();
    Run(7);
    // Watch() counts from this second start at 7 s, so its 3, 4 and 10 are 10, 11 and 17 s after
    // the first. Cloud and wish are already on, so the second run's first two steps give no entry.
    thinking->StrtTutorial();
    // The first run ends at 10 s; the second one zooms again at 11 s and ends at 17 s.
    ExpectChanges(Watch(11), {{3, kCloud | kWish | kMusic}, {4, kCloud | kWish | kMusic | kHigh}, {10, kCloud | kWish | kMusic}});
}

// Openings of a map with `icons` entries, those listed in `empty` left empty: the index shown
// at each opening (-1 for none), each checked against the manager's record.
std::vector<int> Openings(int icons, int times, bool noRepeat, std::vector<int> empty = {}) {
    auto* map = GameObject::Create("Map");
    // Inactive while the icons are attached, so the loop's first SetActive(true) is the first
    // opening.
    map->SetActive(false);
    auto* manager = map->AddComponent<pet::MissionMapManager>();
    manager->chooseNewEveryTime = noRepeat;
    std::vector<GameObject*> objects;
    for (int i = 0; i < icons; ++i) {
        bool hole = std::find(empty.begin(), empty.end(), i) != empty.end();
        // A hole is stored as a null entry, which keeps the positions in missionIcons equal to the
        // icon numbers.
        objects.push_back(hole ? nullptr : GameObject::Create("Icon" + std::to_string(i), map->transform()));
        manager->missionIcons.emplace_back(objects.back());
    }
    std::vector<int> shown;
    for (int t = 0; t < times; ++t) {
        // No frame runs between opening and looking, so the icon has to be chosen during the
        // activation itself.
        map->SetActive(true);
        int active = -1;
        for (int i = 0; i < icons; ++i)
            if (objects[static_cast<size_t>(i)] && objects[static_cast<size_t>(i)]->activeSelf()) {
                EXPECT_EQ(active, -1) << "two icons at opening " << t;
                active = i;
            }
        if (active >= 0) {
            EXPECT_EQ(manager->lastMissionIndex, active);
        }
        shown.push_back(active);
        map->SetActive(false);
    }
    return shown;
}

TEST_F(ThinkingTest, TheMapShowsOneRandomIconAndNeverTheSameTwiceInARow) {
    // With a single icon the rule cannot hold, so icon 0 is expected at all five openings.
    EXPECT_EQ(Openings(1, 5, true), std::vector<int>(5, 0));
    std::vector<int> two = Openings(2, 8, true);
    for (size_t i = 1; i < two.size(); ++i) EXPECT_NE(two[i], two[i - 1]) << "opening " << i;
    std::vector<int> three = Openings(3, 30, true);
    for (size_t i = 1; i < three.size(); ++i) EXPECT_NE(three[i], three[i - 1]) << "opening " << i;
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    // Without the rule, repeats happen.
    std::vector<int> free = Openings(2, 30, false);
    bool repeated = false;
    // With two equally likely icons, 30 independent openings without any repeat have a chance of 1
    // in 2^29, so this hardly fails by luck.
    for (size_t i = 1; i < free.size(); ++i) repeated |= free[i] == free[i - 1];
    EXPECT_TRUE(repeated);
    // A map without entries must still open; no icon is active, which gives -1 each time.
    EXPECT_EQ(Openings(0, 2, true), std::vector<int>(2, -1));
}

}  // namespace
}  // namespace cattest
