#include "scenes/pet/errands/Errand.h"

#include "missions/Backery.h"
#include "scenes/pet/Palette.h"

namespace pet::petscene::errand {

using namespace build;
using engine::PrimitiveType;
using palette::kWood;

// The bakery counter: the baker's cloud shows the cake wanted; each one put on the plate goes
// into the cart and the cloud shows the next (red, then green, then blue); then the hotel.
GameObject* Bakery(Errand& e) {
    // The shop behind its counter: a pink front under a striped awning, a cake on its sign.
    Step& start = e.Add("Port_Strt", 5);
    const Vector3 shop{5.2f, 2.4f, 2};
    GameObject* front = Building(e.Prefixed("Shop"), start.props, {1.6f, 0, 9.6f}, shop, 0,
                                 {{0.98f, 0.8f, 0.82f}, {0.55f, 0.32f, 0.22f}, {0.98f, 0.96f, 0.92f}});
    GameObject* awning = Object(e.Prefixed("Awning"), front, {0, 2.05f, -shop.z / 2 - 0.45f});
    for (int i = 0; i < 8; ++i)
        Detail(PrimitiveType::Cube, e.Prefixed("AwningStripe" + std::to_string(i)), awning,
               Spot{.at = {-2.275f + 0.65f * static_cast<float>(i), 0, 0}, .size = {0.65f, 0.06f, 1}, .turn = {-25, 0, 0}},
               i % 2 ? Color{0.98f, 0.97f, 0.95f} : Color{0.92f, 0.35f, 0.5f});
    // A board standing out before the shop, right of the counter, with a pink cake on it.
    const Color cream{0.98f, 0.96f, 0.92f};
    GameObject* sign = Detail(PrimitiveType::Cube, e.Prefixed("ShopBoard"), start.props,
                              Spot{.at = {3.3f, 0.45f, 7.1f}, .size = {0.7f, 0.9f, 0.04f}, .turn = {12, -15, 0}}, cream);
    Detail(PrimitiveType::Cube, e.Prefixed("ShopBoardBack"), start.props,
           Spot{.at = {3.37f, 0.45f, 7.4f}, .size = {0.7f, 0.9f, 0.04f}, .turn = {-12, -15, 0}}, kWood);
    Detail(PrimitiveType::Cube, e.Prefixed("ShopBoardCake"), sign, Spot{.at = {0, -0.02f, -0.03f}, .size = {0.42f, 0.24f, 0.02f}},
           {0.92f, 0.35f, 0.5f});
    Detail(PrimitiveType::Cube, e.Prefixed("ShopBoardIcing"), sign, Spot{.at = {0, 0.12f, -0.035f}, .size = {0.44f, 0.06f, 0.02f}},
           {0.99f, 0.99f, 0.99f});
    Detail(PrimitiveType::Sphere, e.Prefixed("ShopBoardCherry"), sign, Spot{.at = {0, 0.21f, -0.035f}, .size = {0.12f, 0.12f, 0.03f}},
           {0.85f, 0.1f, 0.15f});
    Gate(e.Prefixed("Gate"), start.controls, "MapMiss", kFirstGate);
    e.StartCatAt(kBeforeFirstGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("Counter"), mid.props, {0, 0.5f, 7}, {3, 1, 0.8f}, kWood, true);
    GameObject* board = Board(e.Prefixed("BakeryBoard"), mid.props);
    const Color red{0.9f, 0.25f, 0.25f}, green{0.3f, 0.8f, 0.35f}, blue{0.3f, 0.45f, 0.95f};
    // Below the hint line across the top of the screen, above the plate; the cakes below the
    // plate and the cart on the right, all above the HUD's controls at the foot of the screen.
    GameObject* badal = Picture(e.Prefixed("Badal"), board,
                                Place{.anchor = {0.5f, 1}, .offset = {0, -128}, .size = {360, 112}}, {1, 1, 1, 0.9f})
                            ->gameObject();
    std::vector<engine::Ref<GameObject>> cloud, cart;
    const Color wants[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        engine::Image* wish = Picture(e.Prefixed("Cloud" + std::to_string(i)), badal,
                                      Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {80, 80}}, {1, 1, 1, 0});
        boards::Cake(wish->gameObject(), wants[i]);
        wish->raycastTarget = false;
        if (i > 0) Off(wish->gameObject());
        cloud.push_back(wish->gameObject());
    }
    badal->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* cartBox =
        Picture(e.Prefixed("CartBox"), board, Place{.anchor = {1, 0.5f}, .offset = {-170, 60}, .size = {300, 110}},
                {0.4f, 0.3f, 0.2f, 0.8f})
            ->gameObject();
    cartBox->GetComponent<engine::Image>()->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        engine::Image* item = Picture(
            e.Prefixed("Cart" + std::to_string(i)), cartBox,
            Place{.anchor = {0.5f, 0.5f}, .offset = {-90.0f + 90.0f * static_cast<float>(i), 0}, .size = {70, 70}},
            {1, 1, 1, 0});
        boards::Cake(item->gameObject(), wants[i]);
        item->raycastTarget = false;
        cart.push_back(Off(item->gameObject()));
    }
    engine::AudioSource* wrong = WrongSound(board);
    engine::RectTransform* plate = Slot(e.Prefixed("Plate"), board, {0, 42}, {160, 108}, "Red", {1, 1, 1, 0.4f});
    boards::Dish(plate->gameObject(), boards::kPale);
    struct Cake {
        const char* name;
        const char* tag;
        Color color;
        float x;
    } cakes[] = {{"GreenCake", "Green", green, -330}, {"BlueCake", "Blue", blue, -110}, {"RedCake", "Red", red, 110},
                 {"BrownCake", "Brown", {0.5f, 0.3f, 0.15f}, 330}};
    for (const Cake& c : cakes) {
        auto* piece = PieceOn<Backery>(e.Prefixed(c.name), board, {c.x, -64}, {100, 100}, c.tag, boards::kCard, plate, wrong);
        boards::Cake(piece->gameObject(), c.color);
        piece->Badal = badal;
        piece->Cart = cart;
        piece->Cloud = cloud;
    }

    // The hotel ahead on the left of the shop.
    Step& hotel = e.Add("Hotel", 3);
    Hotel(e, hotel.props, {-4.7f, 0, 10.5f}, 25);
    return e.Finish();
}

}  // namespace pet::petscene::errand
