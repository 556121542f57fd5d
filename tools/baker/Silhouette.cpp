/*
 * Generates side views of weapons and charms as lists of named parts, each with a role and a
 * polygon shape. MakeSilhouette hashes family and model into one number, which seeds the generator
 * and picks knife and charm variants, then runs the family's function; that function draws its
 * dimensions and adds parts through Builder. Part order is layering: a later part goes over
 * earlier ones, and holes in it reveal them. Coordinates have y pointing up and run roughly from 0
 * to 1 along the length, with some parts reaching slightly below 0. UvIsland and FitInto then use
 * the measured bounds to map the result into pixel space, where y points down.
 */
#include "Silhouette.h"

#include "Palette.h"

namespace baker {

namespace {

// Collects parts in call order. That order is the stacking order, so moving an Add call can hide a
// detail or uncover a joint that a later part was covering.
class Builder {
  public:
    Silhouette s;
    void Add(std::string name, Role role, Shape shape) {
        s.parts.push_back({std::move(name), role, std::move(shape)});
    }
    void Add(std::string name, Role role, Poly poly) { Add(std::move(name), role, Shape{std::move(poly)}); }
};

// Lists the outline's corners in either direction; the last one connects back to the first, so the
// starting point is not repeated.
Poly P(std::initializer_list<Vec2> pts) {
    return Poly{pts, false};
}

// A grip hanging from (x, top), leaning back by `angle`, as a rounded block sheared along its length.
Shape LeaningBlock(float x, float top, float width, float length, float angle, float radius) {
    // The block occupies y from -length to 0 before the shear, so its top edge stays at x while
    // lower points slide left by tan(angle) times their depth. With angle 0.3 and length 0.4 the
    // bottom ends up about 0.124 to the left.
    Affine shear{1, std::tan(angle), 0, 1, x, top};
    return Shape{Transformed(RoundRect(0, -length, width, 0, radius), shear)};
}

// A magazine hanging from (x, top), bending forward by `curve` towards its bottom.
Poly CurvedMagazine(float x, float top, float width, float length, float curve) {
    Poly p;
    const int n = 6;
    for (int i = 0; i <= n; ++i) {
        // The offset grows with t squared, so the upper part stays nearly straight: with curve
        // 0.06 the middle has moved only 0.015 and the bottom the full 0.06.
        float t = float(i) / n;
        p.pts.push_back({x + curve * t * t, top - length * t});
    }
    for (int i = n; i >= 0; --i) {
        float t = float(i) / n;
        // Returns up the other side with the same curve. The 0.01 * t term makes the bottom 0.01
        // wider than the mouth.
        p.pts.push_back({x + width + curve * t * t + 0.01f * t, top - length * t});
    }
    return p;
}

// The opening is inset by thick at both sides and the bottom, so x1 - x0 has to exceed 2 * thick.
// The rifle's tightest guard is 0.065 wide against a thick of 0.012.
Shape TriggerGuard(float x0, float x1, float top, float depth, float thick) {
    return Shape{RoundRect(x0, top - depth, x1, top, depth * 0.45f),
                 AsHole(RoundRect(x0 + thick, top - depth + thick, x1 - thick, top + 0.01f, depth * 0.35f))};
}

// A short tapered blade, 0.018 wide at the top, whose lower end sits 0.012 further left than its
// upper end.
Poly Trigger(float x, float top) {
    return P({{x, top}, {x + 0.018f, top}, {x + 0.006f, top - 0.06f}, {x - 0.012f, top - 0.055f}});
}

// The slide's top is fixed at 0.72 and its lower edge, bot, follows from the drawn height. Grip,
// frame, guard and light all hang from bot, so a new slide height moves them together.
void Pistol(Builder& b, Rng& r) {
    float top = 0.72f, slideH = r.Range(0.13f, 0.18f), bot = top - slideH;
    float x0 = 0.06f, x1 = r.Range(0.84f, 0.94f), cham = r.Range(0.02f, 0.06f);
    float angle = r.Range(0.16f, 0.34f), gLen = r.Range(0.4f, 0.52f), gW = r.Range(0.19f, 0.25f);
    float gx = r.Range(0.1f, 0.16f);
    Shape grip = LeaningBlock(gx, bot + 0.01f, gW, gLen, angle, 0.04f);
    b.Add("grip", Role::Grip, grip);
    // Repeats LeaningBlock's shear so the base plate lands under the grip's slanted lower end. If
    // the grip's angle or length is changed there, this has to follow, or the plate drifts
    // sideways.
    float dx = std::tan(angle) * gLen;
    b.Add("magazine_base", Role::Metal,
          RoundRect(gx - dx - 0.015f, bot - gLen - 0.025f, gx - dx + gW + 0.01f, bot - gLen + 0.02f, 0.01f));
    // The frame ends 0.04 to 0.14 short of the slide, leaving the muzzle overhanging it. The light
    // below is aligned to this same end.
    float frameEnd = x1 - r.Range(0.04f, 0.14f);
    b.Add("frame", Role::Body, RoundRect(gx, bot - 0.075f, frameEnd, bot + 0.01f, 0.015f));
    float gx1 = gx + gW;
    b.Add("trigger_guard", Role::Body,
          TriggerGuard(gx1 - 0.03f, gx1 + r.Range(0.16f, 0.22f), bot - 0.06f, 0.13f, 0.022f));
    b.Add("trigger", Role::Metal, Trigger(gx1 + 0.05f, bot - 0.07f));
    if (r.Chance(0.35f))
        b.Add("light", Role::Accent, RoundRect(frameEnd - 0.24f, bot - 0.13f, frameEnd, bot - 0.07f, 0.015f));
    float barrel = r.Range(0.0f, 0.06f);
    // Very short stubs are dropped. The rest start 0.01 behind x1, and the slide added next covers
    // that overlap.
    if (barrel > 0.012f)
        b.Add("barrel", Role::Metal, RectPoly(x1 - 0.01f, bot + 0.035f, x1 + barrel, bot + 0.08f));
    // The front top corner is cut by cham, while the rear one has a fixed 0.03 bevel.
    b.Add(
        "slide", Role::Body,
        P({{x0, bot}, {x1, bot}, {x1, top - cham}, {x1 - cham, top}, {x0 + 0.03f, top}, {x0, top - 0.03f}}));
    int serrations = r.Int(3, 7);
    for (int i = 0; i < serrations; ++i) {
        // Grooves are 0.009 wide at a pitch of 0.022, which leaves 0.013 of slide between them.
        float sx = x0 + 0.04f + float(i) * 0.022f;
        b.Add("serration", Role::Metal, RectPoly(sx, bot + 0.025f, sx + 0.009f, top - 0.025f));
    }
    float port = r.Range(0.42f, 0.55f);
    b.Add("ejection_port", Role::Metal, RectPoly(port, top - 0.05f, port + 0.14f, top - 0.01f));
    if (r.Chance(0.3f)) {
        Shape comp{RoundRect(x1 - 0.04f, bot - 0.004f, x1 + 0.1f, top - 0.006f, 0.02f)};
        // Both openings begin at or beyond x1, where the slide ends, so the slide does not show
        // through them.
        comp.push_back(AsHole(RoundRect(x1 + 0.0f, top - 0.05f, x1 + 0.025f, top - 0.02f, 0.005f)));
        comp.push_back(AsHole(RoundRect(x1 + 0.04f, top - 0.05f, x1 + 0.065f, top - 0.02f, 0.005f)));
        b.Add("compensator", Role::Accent, comp);
    }
    if (r.Chance(0.5f))
        b.Add("hammer", Role::Metal,
              P({{x0 - 0.02f, top - 0.07f},
                 {x0 + 0.03f, top - 0.05f},
                 {x0 + 0.01f, top - 0.005f},
                 {x0 - 0.05f, top + 0.01f}}));
    // Both sights rest on the flat part of the slide: the front one ends 0.025 before the cham cut
    // begins, whatever size was drawn.
    b.Add("rear_sight", Role::Metal, RectPoly(x0 + 0.03f, top, x0 + 0.07f, top + 0.022f));
    b.Add("front_sight", Role::Metal,
          RectPoly(x1 - cham - 0.05f, top - 0.005f, x1 - cham - 0.025f, top + 0.02f));
}

void Rifle(Builder& b, Rng& r) {
    // cy is the bore line, and barrel, brake, receiver and handguard heights are all offsets from
    // it. Only the horizontal joints and the receiver's top and bottom vary.
    float cy = 0.2f;
    float recX0 = r.Range(0.25f, 0.3f), recX1 = r.Range(0.52f, 0.58f);
    float recTop = cy + r.Range(0.05f, 0.065f), recBot = cy - r.Range(0.06f, 0.08f);
    float hgX1 = r.Range(0.74f, 0.84f), brake = r.Range(0.04f, 0.08f);
    // Barrel first, so vents in the handguard show it.
    b.Add("barrel", Role::Metal, RectPoly(recX1 - 0.02f, cy - 0.013f, 1.0f - brake, cy + 0.013f));
    Shape brakeShape{RoundRect(1.0f - brake, cy - 0.024f, 1.0f, cy + 0.024f, 0.008f)};
    for (int i = 0; i < 2; ++i) {
        // Slot position and width scale with the brake, so they stay inside it. For brake = 0.05
        // the slots start at 0.962 and 0.982 and are 0.009 wide, ending before 1.0.
        float bx = 1.0f - brake + 0.012f + float(i) * brake * 0.4f;
        brakeShape.push_back(AsHole(RectPoly(bx, cy + 0.006f, bx + brake * 0.18f, cy + 0.02f)));
    }
    b.Add("muzzle_brake", Role::Metal, brakeShape);
    int stock = r.Int(0, 3);
    // Value 2 builds a separate stock on a tube, added tube first so the stock covers its rear
    // end. Other values share one solid outline reaching the receiver, and 1 also cuts a window in
    // it.
    if (stock == 2) {
        b.Add("buffer_tube", Role::Metal, RectPoly(0.08f, cy - 0.01f, recX0 + 0.01f, cy + 0.025f));
        b.Add("stock", Role::Body,
              P({{0.0f, cy - 0.1f},
                 {0.0f, cy + 0.05f},
                 {0.14f, cy + 0.04f},
                 {0.16f, cy - 0.01f},
                 {0.12f, cy - 0.06f}}));
    } else {
        Shape s{P({{0.0f, cy - 0.11f},
                   {0.01f, cy + 0.055f},
                   {recX0 + 0.01f, recTop - 0.012f},
                   {recX0 + 0.01f, cy - 0.04f},
                   {0.1f, cy - 0.12f}})};
        // The window's front corners are measured from recX0, so it stretches with the stock; at
        // recX0 = 0.25 it spans 0.06 to 0.2.
        if (stock == 1)
            s.push_back(AsHole(P({{0.06f, cy - 0.06f},
                                  {0.07f, cy + 0.02f},
                                  {recX0 - 0.05f, cy + 0.01f},
                                  {recX0 - 0.06f, cy - 0.03f}})));
        b.Add("stock", Role::Body, s);
    }
    // Reaches x = -0.018, so the silhouette starts left of 0. Code placing it should rely on
    // bounds() and not assume a unit box.
    b.Add("butt_pad", Role::Grip, RectPoly(-0.018f, cy - 0.115f, 0.008f, cy + 0.058f));
    // The lower parts are chained: the magazine is placed from the receiver, the grip back from
    // the magazine, and the guard spans the space between them. Changing one range moves the rest.
    float magX0 = recX0 + r.Range(0.1f, 0.15f), magW = r.Range(0.06f, 0.08f);
    float gripX = magX0 - r.Range(0.1f, 0.13f);
    b.Add("grip", Role::Grip,
          LeaningBlock(gripX, recBot + 0.01f, 0.055f, r.Range(0.13f, 0.16f), 0.38f, 0.015f));
    b.Add("trigger_guard", Role::Body,
          TriggerGuard(gripX + 0.04f, magX0 + 0.005f, recBot + 0.005f, 0.06f, 0.012f));
    b.Add("trigger", Role::Metal, Trigger(gripX + 0.075f, recBot));
    // Starts 0.01 above the receiver's lower edge and is added before it, so the receiver hides
    // the joint.
    b.Add("magazine", Role::Accent,
          CurvedMagazine(magX0, recBot + 0.01f, magW, r.Range(0.14f, 0.2f), r.Range(0.0f, 0.07f)));
    b.Add("receiver", Role::Body,
          P({{recX0, recBot + 0.012f},
             {recX1 - 0.03f, recBot},
             {recX1, recBot + 0.03f},
             {recX1, recTop},
             {recX0, recTop}}));
    Shape hg{RoundRect(recX1 - 0.01f, cy - 0.045f, hgX1, cy + 0.045f, 0.015f)};
    int vents = r.Int(0, 5);
    for (int i = 0; i < vents; ++i) {
        // Spreads the vents over the handguard minus end margins. With recX1 = 0.55, hgX1 = 0.8
        // and 4 vents the step is 0.05, giving starts at 0.58, 0.63, 0.68 and 0.73.
        float vx = recX1 + 0.03f + float(i) * (hgX1 - recX1 - 0.05f) / float(std::max(vents, 1));
        hg.push_back(AsHole(RoundRect(vx, cy - 0.02f, vx + 0.025f, cy + 0.02f, 0.008f)));
    }
    b.Add("handguard", Role::Body, hg);
    // Stands just past the handguard, its base 0.001 below the barrel's top edge so no gap shows.
    if (r.Chance(0.6f))
        b.Add("front_sight", Role::Metal,
              P({{hgX1 + 0.01f, cy + 0.012f},
                 {hgX1 + 0.04f, cy + 0.012f},
                 {hgX1 + 0.03f, cy + 0.07f},
                 {hgX1 + 0.018f, cy + 0.07f}}));
    // Chooses one kind of top equipment. The final branch takes all values other than 0 to 2, so
    // the rear sight is the fallback.
    int top = r.Int(0, 4);
    if (top == 0) {
        b.Add("rail", Role::Metal, RectPoly(recX0 + 0.02f, recTop, hgX1 - 0.03f, recTop + 0.014f));
        // The body sinks 0.002 into the rail, and the lens added after it sticks out 0.003 beyond
        // its front end.
        b.Add("optic", Role::Accent,
              RoundRect(recX0 + 0.08f, recTop + 0.012f, recX0 + 0.2f, recTop + 0.075f, 0.02f));
        b.Add("lens", Role::Lens, Ellipse(recX0 + 0.195f, recTop + 0.044f, 0.008f, 0.024f, 16));
    } else if (top == 1) {
        b.Add(
            "carry_handle", Role::Body,
            Shape{RoundRect(recX0 + 0.03f, recTop - 0.005f, recX0 + 0.22f, recTop + 0.07f, 0.02f),
                  AsHole(RoundRect(recX0 + 0.06f, recTop + 0.004f, recX0 + 0.19f, recTop + 0.045f, 0.01f))});
    } else if (top == 2) {
        // sy is the scope's axis. The mount rises to sy - 0.01, inside the tube's lower edge at sy
        // - 0.018, and the tube drawn afterwards covers the overlap.
        float sy = recTop + 0.05f;
        b.Add("scope_mount", Role::Metal, RectPoly(recX0 + 0.08f, recTop - 0.005f, recX0 + 0.2f, sy - 0.01f));
        b.Add("scope", Role::Metal, RoundRect(recX0 + 0.02f, sy - 0.018f, recX0 + 0.3f, sy + 0.018f, 0.01f));
        b.Add("scope_bell", Role::Accent,
              P({{recX0 + 0.25f, sy - 0.018f},
                 {recX0 + 0.32f, sy - 0.03f},
                 {recX0 + 0.32f, sy + 0.03f},
                 {recX0 + 0.25f, sy + 0.018f}}));
    } else {
        b.Add("rear_sight", Role::Metal, RectPoly(recX0 + 0.02f, recTop, recX0 + 0.06f, recTop + 0.03f));
    }
}

// Works like Rifle, but the receiver's rear is fixed at 0.22 and the total length depends on
// barrel and suppressor. Several draws happen only inside a branch, so taking one consumes extra
// values and shifts the later dimensions.
void Smg(Builder& b, Rng& r) {
    float cy = 0.22f;
    float recX0 = 0.22f, recX1 = r.Range(0.6f, 0.7f);
    float recTop = cy + r.Range(0.05f, 0.07f), recBot = cy - r.Range(0.06f, 0.08f);
    bool suppressor = r.Chance(0.4f);
    float barrel = r.Range(0.08f, 0.14f);
    b.Add("barrel", Role::Metal, RectPoly(recX1 - 0.02f, cy - 0.016f, recX1 + barrel, cy + 0.016f));
    // Begins 0.4 of the way along the exposed barrel and ends 0.18 to 0.26 past its muzzle, so the
    // barrel shows only as a short neck.
    if (suppressor)
        b.Add("suppressor", Role::Accent,
              RoundRect(recX1 + barrel * 0.4f, cy - 0.035f, recX1 + barrel + r.Range(0.18f, 0.26f),
                        cy + 0.035f, 0.018f));
    int stock = r.Int(0, 3);
    // Type 0 is an open frame made by cutting a smaller outline from the stock, 1 is solid, and
    // the remaining values get just an end cap.
    if (stock == 0) {
        b.Add("stock", Role::Metal,
              Shape{P({{0.0f, cy - 0.11f},
                       {0.0f, cy + 0.05f},
                       {recX0 + 0.01f, cy + 0.04f},
                       {recX0 + 0.01f, cy - 0.02f},
                       {0.04f, cy - 0.11f}}),
                    AsHole(P({{0.025f, cy - 0.08f},
                              {0.025f, cy + 0.025f},
                              {recX0 - 0.02f, cy + 0.018f},
                              {recX0 - 0.02f, cy - 0.01f},
                              {0.05f, cy - 0.08f}}))});
    } else if (stock == 1) {
        b.Add("stock", Role::Body,
              P({{0.04f, cy - 0.09f},
                 {0.05f, cy + 0.05f},
                 {recX0 + 0.01f, cy + 0.045f},
                 {recX0 + 0.01f, cy - 0.04f}}));
    } else {
        b.Add("end_cap", Role::Metal,
              RoundRect(recX0 - 0.04f, cy - 0.04f, recX0 + 0.01f, cy + 0.045f, 0.012f));
    }
    float gripX = recX0 + r.Range(0.02f, 0.06f);
    b.Add("grip", Role::Grip,
          LeaningBlock(gripX, recBot + 0.01f, 0.06f, r.Range(0.14f, 0.18f), 0.3f, 0.016f));
    bool magInGrip = r.Chance(0.3f);
    float magX = magInGrip ? gripX - 0.02f : recX0 + r.Range(0.17f, 0.26f);
    // The magazine in the grip uses the grip's own angle of 0.3. Its bottom lies at recBot - 0.22,
    // while the longest grip stops at recBot - 0.17, so at least 0.05 remains visible.
    if (magInGrip)
        b.Add("magazine", Role::Accent,
              LeaningBlock(gripX + 0.005f, recBot - 0.1f, 0.05f, 0.12f, 0.3f, 0.01f));
    else
        b.Add("magazine", Role::Accent,
              CurvedMagazine(magX, recBot + 0.01f, 0.055f, r.Range(0.22f, 0.3f), r.Range(0.0f, 0.03f)));
    b.Add("trigger_guard", Role::Body,
          TriggerGuard(gripX + 0.045f, gripX + 0.13f, recBot + 0.005f, 0.06f, 0.012f));
    b.Add("trigger", Role::Metal, Trigger(gripX + 0.08f, recBot));
    // Added after the grip, magazine, guard and barrel so that it covers their upper or rear ends;
    // the ejection port has to come later to be seen.
    b.Add("receiver", Role::Body, RoundRect(recX0, recBot, recX1, recTop, 0.02f));
    b.Add("ejection_port", Role::Metal,
          RectPoly(recX0 + 0.2f, recTop - 0.035f, recX0 + 0.28f, recTop - 0.01f));
    if (r.Chance(0.45f))
        b.Add("foregrip", Role::Grip,
              RoundRect(recX1 - 0.12f, recBot - 0.1f, recX1 - 0.08f, recBot + 0.005f, 0.012f));
    // Rail and optic come as a pair, with the optic's base 0.002 inside the rail.
    if (r.Chance(0.5f)) {
        b.Add("rail", Role::Metal, RectPoly(recX0 + 0.04f, recTop, recX1 - 0.04f, recTop + 0.012f));
        b.Add("optic", Role::Accent,
              RoundRect(recX0 + 0.1f, recTop + 0.01f, recX0 + 0.19f, recTop + 0.06f, 0.015f));
    }
    b.Add("charging_handle", Role::Metal,
          RoundRect(recX0 + 0.02f, recTop - 0.01f, recX0 + 0.06f, recTop + 0.025f, 0.008f));
}

// Most positions here are fixed, with the variation in the brake, stock, scope and optional bipod.
// The barrel starts at 0.48, below the receiver that is added later and reaches 0.5.
void Sniper(Builder& b, Rng& r) {
    float cy = 0.18f;
    float brake = r.Range(0.04f, 0.07f);
    b.Add("barrel", Role::Metal, RectPoly(0.48f, cy - 0.011f, 1.0f - brake, cy + 0.011f));
    b.Add("muzzle_brake", Role::Metal, RoundRect(1.0f - brake, cy - 0.02f, 1.0f, cy + 0.02f, 0.006f));
    if (r.Chance(0.4f)) {
        // The two legs touch at x = 0.615 and spread towards the ground. Their tops at cy - 0.03
        // lie behind the stock's fore-end, which is added afterwards.
        b.Add("bipod", Role::Metal,
              P({{0.6f, cy - 0.03f}, {0.615f, cy - 0.03f}, {0.58f, cy - 0.2f}, {0.568f, cy - 0.2f}}));
        b.Add("bipod", Role::Metal,
              P({{0.615f, cy - 0.03f}, {0.63f, cy - 0.03f}, {0.665f, cy - 0.2f}, {0.653f, cy - 0.2f}}));
    }
    // Traces the whole stock in one outline, from butt over the comb to the fore-end and back
    // along the belly. Braced lists evaluate left to right, so the three draws come in a fixed
    // order. The two 0.6 to 0.66 draws are independent, which lets the step near the front slant
    // either way.
    Shape stock{P({{0.0f, cy - 0.13f},
                   {0.0f, cy + 0.03f},
                   {0.1f, cy + r.Range(0.05f, 0.08f)},
                   {0.22f, cy + 0.045f},
                   {0.3f, cy + 0.03f},
                   {0.3f, cy - 0.03f},
                   {r.Range(0.6f, 0.66f), cy - 0.03f},
                   {r.Range(0.6f, 0.66f), cy + 0.0f},
                   {0.68f, cy + 0.0f},
                   {0.68f, cy - 0.05f},
                   {0.26f, cy - 0.06f},
                   {0.2f, cy - 0.16f},
                   {0.12f, cy - 0.16f},
                   {0.1f, cy - 0.08f},
                   {0.05f, cy - 0.13f}})};
    // Cuts the opening behind the grip area. It must be added to the shape before the Add call,
    // which takes the stock as it is then.
    if (r.Chance(0.6f)) stock.push_back(AsHole(RoundRect(0.13f, cy - 0.12f, 0.2f, cy - 0.035f, 0.02f)));
    b.Add("stock", Role::Body, stock);
    b.Add("butt_pad", Role::Grip, RectPoly(-0.016f, cy - 0.132f, 0.006f, cy + 0.032f));
    b.Add("receiver", Role::Metal, RoundRect(0.29f, cy - 0.025f, 0.5f, cy + 0.04f, 0.012f));
    b.Add("magazine", Role::Accent, RectPoly(0.38f, cy - 0.1f, 0.44f, cy - 0.02f));
    b.Add("trigger_guard", Role::Metal, TriggerGuard(0.27f, 0.35f, cy - 0.055f, 0.05f, 0.01f));
    b.Add("bolt", Role::Metal,
          P({{0.44f, cy + 0.005f}, {0.455f, cy + 0.005f}, {0.43f, cy - 0.05f}, {0.415f, cy - 0.05f}}));
    b.Add("bolt_knob", Role::Metal, Ellipse(0.42f, cy - 0.055f, 0.016f, 0.016f, 16));
    // The scope is laid out from its two ends and its axis, sy. At the shortest combination, 0.3
    // to 0.56, the mounts cover 0.38 to 0.41 and 0.42 to 0.45, so they still do not touch.
    float sx0 = r.Range(0.24f, 0.3f), sx1 = r.Range(0.56f, 0.64f), sy = cy + r.Range(0.1f, 0.12f);
    float bell = r.Range(0.035f, 0.05f);
    b.Add("scope_mount", Role::Metal, RectPoly(sx0 + 0.08f, cy + 0.035f, sx0 + 0.11f, sy - 0.01f));
    b.Add("scope_mount", Role::Metal, RectPoly(sx1 - 0.14f, cy + 0.035f, sx1 - 0.11f, sy - 0.01f));
    b.Add("scope", Role::Metal, RectPoly(sx0 + 0.04f, sy - 0.018f, sx1 - 0.07f, sy + 0.018f));
    b.Add("scope_ocular", Role::Accent,
          P({{sx0, sy - 0.03f}, {sx0 + 0.05f, sy - 0.02f}, {sx0 + 0.05f, sy + 0.02f}, {sx0, sy + 0.03f}}));
    // Flares from a half height of 0.02 to bell. The lowest possible rim is cy + 0.1 - 0.05, which
    // clears the receiver's top at cy + 0.04.
    b.Add("scope_objective", Role::Accent,
          P({{sx1 - 0.08f, sy - 0.02f}, {sx1, sy - bell}, {sx1, sy + bell}, {sx1 - 0.08f, sy + 0.02f}}));
    b.Add("scope_turret", Role::Metal,
          RectPoly((sx0 + sx1) / 2 - 0.02f, sy + 0.015f, (sx0 + sx1) / 2 + 0.02f, sy + 0.045f));
    // The lens height follows bell, and it reaches 0.002 beyond the scope's end so that it shows
    // as a thin sliver.
    b.Add("lens", Role::Lens, Ellipse(sx1 - 0.004f, sy, 0.006f, bell * 0.8f, 16));
}

// The choice of one or two barrels is made first, because it decides which fore-end parts exist
// and where the rib and bead sit.
void Shotgun(Builder& b, Rng& r) {
    float cy = 0.2f;
    bool doubleBarrel = r.Chance(0.3f);
    if (doubleBarrel) {
        // The barrels leave a gap of 0.002 between them, which keeps them readable as two tubes.
        b.Add("barrel", Role::Metal, RectPoly(0.48f, cy - 0.01f, 1.0f, cy + 0.028f));
        b.Add("barrel", Role::Metal, RectPoly(0.48f, cy + 0.03f, 1.0f, cy + 0.066f));
        b.Add("forend", Role::Grip, RoundRect(0.48f, cy - 0.05f, r.Range(0.7f, 0.78f), cy + 0.0f, 0.02f));
    } else {
        float tubeEnd = r.Range(0.84f, 0.94f);
        b.Add("barrel", Role::Metal, RectPoly(0.48f, cy + 0.01f, 1.0f, cy + 0.048f));
        b.Add("tube_magazine", Role::Metal, RectPoly(0.48f, cy - 0.04f, tubeEnd, cy + 0.008f));
        b.Add("tube_cap", Role::Accent,
              RoundRect(tubeEnd - 0.02f, cy - 0.045f, tubeEnd + 0.01f, cy + 0.012f, 0.01f));
        // At its longest the pump ends at 0.62 + 0.22 = 0.84, the shortest possible tubeEnd, so it
        // does not run past the tube magazine.
        float p0 = r.Range(0.55f, 0.62f), p1 = p0 + r.Range(0.15f, 0.22f);
        Shape pump{RoundRect(p0, cy - 0.065f, p1, cy + 0.018f, 0.02f)};
        int grooves = r.Int(3, 7);
        for (int i = 0; i < grooves; ++i) {
            // Grooves are cut as holes, so the tube magazine added earlier shows through them. For
            // a pump from 0.6 to 0.8 with 4 grooves they start at 0.62, 0.66, 0.70 and 0.74.
            float gx = p0 + 0.02f + float(i) * (p1 - p0 - 0.04f) / float(grooves);
            pump.push_back(AsHole(RectPoly(gx, cy - 0.05f, gx + 0.008f, cy + 0.0f)));
        }
        b.Add("pump", Role::Grip, pump);
        if (r.Chance(0.4f)) {
            Shape shield{RoundRect(0.52f, cy + 0.045f, r.Range(0.8f, 0.9f), cy + 0.075f, 0.012f)};
            // The last vent reaches 0.77, which stays within even the shortest shield, ending at
            // 0.8.
            for (int i = 0; i < 5; ++i)
                shield.push_back(AsHole(Ellipse(0.56f + float(i) * 0.05f, cy + 0.06f, 0.01f, 0.008f, 12)));
            b.Add("heat_shield", Role::Accent, shield);
        }
    }
    // Lowers the butt while the receiver end stays put: points at x = 0 move by the full drop, the
    // comb point at 0.12 by half, and those from 0.22 onwards not at all. The butt pad must use
    // the same value to stay attached.
    float drop = r.Range(0.0f, 0.05f);
    b.Add("stock", Role::Body,
          P({{0.0f, cy - 0.16f - drop},
             {0.0f, cy + 0.04f - drop},
             {0.12f, cy + 0.03f - drop * 0.5f},
             {0.3f, cy + 0.05f},
             {0.3f, cy - 0.04f},
             {0.22f, cy - 0.07f},
             {0.12f, cy - 0.12f - drop}}));
    b.Add("butt_pad", Role::Grip, RectPoly(-0.022f, cy - 0.165f - drop, 0.006f, cy + 0.045f - drop));
    float recTop = cy + r.Range(0.06f, 0.085f), recBot = cy - 0.07f;
    // For a double barrel the short-circuit skips the draw as well as the part, and the same holds
    // for the drum test below. Reordering these conditions would change which values later parts
    // receive.
    if (!doubleBarrel && r.Chance(0.5f))
        b.Add("grip", Role::Grip, LeaningBlock(0.3f, recBot + 0.01f, 0.055f, 0.14f, 0.4f, 0.016f));
    if (!doubleBarrel && r.Chance(0.3f))
        b.Add("drum", Role::Accent, Ellipse(0.44f, recBot - 0.06f, 0.07f, 0.07f, 32));
    b.Add("trigger_guard", Role::Body, TriggerGuard(0.33f, 0.43f, recBot + 0.005f, 0.06f, 0.012f));
    b.Add("trigger", Role::Metal, Trigger(0.37f, recBot));
    b.Add("receiver", Role::Body, RoundRect(0.28f, recBot, 0.5f, recTop, 0.015f));
    b.Add("ejection_port", Role::Metal, RoundRect(0.36f, cy + 0.0f, 0.46f, recTop - 0.02f, 0.01f));
    // Four shells at a pitch of 0.03, each 0.023 wide, cover 0.295 to 0.408. They come after the
    // receiver because they are drawn on its face.
    if (r.Chance(0.6f))
        for (int i = 0; i < 4; ++i)
            b.Add("shell", Role::Accent,
                  RoundRect(0.295f + float(i) * 0.03f, recBot + 0.01f, 0.318f + float(i) * 0.03f, cy - 0.005f,
                            0.008f));
    // Sits 0.002 into the top of whichever barrel is uppermost: cy + 0.066 with two barrels, cy +
    // 0.048 with one. The bead below follows the same choice.
    b.Add(
        "rib", Role::Metal,
        RectPoly(0.5f, cy + (doubleBarrel ? 0.064f : 0.046f), 0.99f, cy + (doubleBarrel ? 0.072f : 0.054f)));
    b.Add("bead", Role::Metal, Ellipse(0.985f, cy + (doubleBarrel ? 0.07f : 0.052f), 0.007f, 0.007f, 12));
}

// The order matters, since StyleFor casts a number to this type. Adding a style also means
// changing its modulus of 6.
enum class BladeStyle { Dagger, Karambit, Cleaver, Tanto, Stiletto, Bowie };

BladeStyle StyleFor(std::string_view model, uint32_t h) {
    struct Word {
        const char* word;
        BladeStyle style;
    };
    static const Word words[] = {{"fang", BladeStyle::Dagger},     {"sickle", BladeStyle::Karambit},
                                 {"claw", BladeStyle::Karambit},   {"cleaver", BladeStyle::Cleaver},
                                 {"switch", BladeStyle::Tanto},    {"fold", BladeStyle::Tanto},
                                 {"needle", BladeStyle::Stiletto}, {"tusk", BladeStyle::Bowie}};
    // Rows are tried in order, so a model matching several words takes the earliest row's style.
    for (const Word& w : words)
        if (ContainsWord(model, w.word)) return w.style;
    // Without a matching word the hash decides: h = 14 gives 14 % 6 = 2, which is Cleaver.
    return static_cast<BladeStyle>(h % 6);
}

// Draws a knife pointing along +x around the centre line cy, with hx1 as the front of the handle
// and hh as half its height. Karambit is built completely in its own branch and returns before the
// pommel, bands and guard that the other styles share.
void Knife(Builder& b, Rng& r, BladeStyle style) {
    float cy = 0.2f;
    float hx1 = r.Range(0.36f, 0.42f), hh = r.Range(0.045f, 0.06f);
    if (style == BladeStyle::Karambit) {
        b.Add("ring", Role::Metal, Ring(-0.02f, cy, 0.07f, 0.045f, 32));
        b.Add("handle", Role::Grip,
              P({{0.03f, cy - hh}, {hx1, cy - hh * 0.8f}, {hx1, cy + hh * 0.9f}, {0.03f, cy + hh}}));
        Poly blade;
        const int n = 16;
        float a0 = kPi / 2, a1 = r.Range(0.6f, 0.75f);
        float cxArc = hx1, cyArc = cy - 0.55f;
        for (int i = 0; i <= n; ++i) {
            // Follows an arc of radius 0.6 from straight up (pi / 2) towards a1, so the blade
            // leaves the handle level and bends downwards.
            float t = float(i) / n, a = a0 + (a1 - a0) * t;
            blade.pts.push_back({cxArc + 0.6f * std::cos(a), cyArc + 0.6f * std::sin(a) + hh * 0.8f});
        }
        for (int i = n; i >= 0; --i) {
            // Comes back along the inner side. The width shrinks from 2 * hh at the handle to 5%
            // of that at the tip; for hh = 0.05 that is 0.1 down to 0.005.
            float t = float(i) / n, a = a0 + (a1 - a0) * t, rr = 0.6f - (2 * hh) * (1 - t * 0.95f);
            blade.pts.push_back({cxArc + rr * std::cos(a), cyArc + rr * std::sin(a) + hh * 0.8f});
        }
        b.Add("blade", Role::Blade, blade);
        Poly edge;
        for (int i = 0; i <= n; ++i) {
            // Retraces the blade's inner side with the same radius formula, so a change to one has
            // to be made in both or the edge separates from the blade.
            float t = float(i) / n, a = a0 + (a1 - a0) * t, rr = 0.6f - (2 * hh) * (1 - t * 0.95f);
            edge.pts.push_back({cxArc + rr * std::cos(a), cyArc + rr * std::sin(a) + hh * 0.8f});
        }
        for (int i = n; i >= 0; --i) {
            // The strip's other side is 0.012 further out at the handle and narrows to nothing at
            // the tip.
            float t = float(i) / n, a = a0 + (a1 - a0) * t,
                  rr = 0.6f - (2 * hh) * (1 - t * 0.95f) + 0.012f * (1 - t);
            edge.pts.push_back({cxArc + rr * std::cos(a), cyArc + rr * std::sin(a) + hh * 0.8f});
        }
        b.Add("edge", Role::Edge, edge);
        return;
    }
    b.Add("pommel", Role::Metal, RoundRect(-0.03f, cy - hh * 1.15f, 0.03f, cy + hh * 1.15f, 0.02f));
    Shape handle{P({{0.01f, cy - hh},
                    {hx1 * 0.5f, cy - hh * 0.85f},
                    {hx1, cy - hh},
                    {hx1, cy + hh},
                    {hx1 * 0.5f, cy + hh * 0.9f},
                    {0.01f, cy + hh}})};
    b.Add("handle", Role::Grip, handle);
    int wraps = r.Int(3, 6);
    for (int i = 0; i < wraps; ++i) {
        // Spaces the bands evenly along the handle. With hx1 = 0.4 and 4 wraps they start at 0.05,
        // 0.13, 0.21 and 0.29.
        float wx = 0.05f + float(i) * (hx1 - 0.08f) / float(wraps);
        b.Add("handle_band", Role::Metal, RectPoly(wx, cy - hh * 0.9f, wx + 0.01f, cy + hh * 0.9f));
    }
    float gx0 = hx1, gx1 = hx1 + 0.03f;
    // The blade begins 0.005 inside the guard's front face, and the guard, added last, covers its
    // square root.
    float bx0 = gx1 - 0.005f;
    float tip = r.Range(0.95f, 1.0f);
    // Karambit has already returned, so it needs no case here. In each case the edge repeats the
    // blade's lower outline and returns slightly inside it; moving one of those blade points means
    // moving its twin in the edge.
    switch (style) {
    case BladeStyle::Dagger:
        b.Add("blade", Role::Blade,
              P({{bx0, cy - 0.05f},
                 {tip - 0.2f, cy - 0.04f},
                 {tip, cy},
                 {tip - 0.2f, cy + 0.04f},
                 {bx0, cy + 0.05f}}));
        b.Add("edge", Role::Edge,
              P({{bx0, cy - 0.05f},
                 {tip - 0.2f, cy - 0.04f},
                 {tip, cy},
                 {tip - 0.2f, cy - 0.03f},
                 {bx0, cy - 0.04f}}));
        b.Add("fuller", Role::Metal,
              P({{bx0 + 0.03f, cy - 0.006f},
                 {tip - 0.18f, cy - 0.003f},
                 {tip - 0.18f, cy + 0.003f},
                 {bx0 + 0.03f, cy + 0.006f}}));
        break;
    case BladeStyle::Cleaver: {
        Shape blade{P({{bx0, cy - 0.09f}, {tip - 0.02f, cy - 0.1f}, {tip, cy + 0.1f}, {bx0, cy + 0.07f}})};
        // The hanging hole lies near the tip and the upper side, well away from the edge strip
        // below.
        blade.push_back(AsHole(Ellipse(tip - 0.08f, cy + 0.05f, 0.025f, 0.025f, 20)));
        b.Add("blade", Role::Blade, blade);
        b.Add("edge", Role::Edge,
              P({{bx0, cy - 0.09f},
                 {tip - 0.02f, cy - 0.1f},
                 {tip - 0.018f, cy - 0.085f},
                 {bx0, cy - 0.075f}}));
        break;
    }
    case BladeStyle::Tanto:
        b.Add("blade", Role::Blade,
              P({{bx0, cy - 0.045f},
                 {tip - 0.13f, cy - 0.045f},
                 {tip, cy + 0.02f},
                 {tip - 0.06f, cy + 0.055f},
                 {bx0, cy + 0.055f}}));
        // Turns up the slanted front to the tip along with the blade, so both the straight and the
        // angled part are edged.
        b.Add("edge", Role::Edge,
              P({{bx0, cy - 0.045f},
                 {tip - 0.13f, cy - 0.045f},
                 {tip, cy + 0.02f},
                 {tip - 0.02f, cy + 0.02f},
                 {tip - 0.135f, cy - 0.03f},
                 {bx0, cy - 0.03f}}));
        b.Add("thumb_stud", Role::Metal, Ellipse(bx0 + 0.05f, cy + 0.045f, 0.012f, 0.012f, 12));
        break;
    case BladeStyle::Stiletto:
        b.Add("blade", Role::Blade, P({{bx0, cy - 0.025f}, {tip, cy}, {bx0, cy + 0.025f}}));
        b.Add("edge", Role::Edge, P({{bx0, cy - 0.025f}, {tip, cy}, {bx0, cy - 0.012f}}));
        break;
    case BladeStyle::Bowie:
    default:
        b.Add("blade", Role::Blade,
              P({{bx0, cy - 0.06f},
                 {tip - 0.25f, cy - 0.06f},
                 {tip - 0.08f, cy - 0.02f},
                 {tip, cy + 0.05f},
                 {tip - 0.18f, cy + 0.035f},
                 {tip - 0.26f, cy + 0.06f},
                 {bx0, cy + 0.06f}}));
        b.Add("edge", Role::Edge,
              P({{bx0, cy - 0.06f},
                 {tip - 0.25f, cy - 0.06f},
                 {tip - 0.08f, cy - 0.02f},
                 {tip, cy + 0.05f},
                 {tip - 0.09f, cy - 0.005f},
                 {tip - 0.25f, cy - 0.045f},
                 {bx0, cy - 0.045f}}));
        b.Add("spine", Role::Metal, RectPoly(bx0 + 0.02f, cy + 0.045f, tip - 0.3f, cy + 0.055f));
        break;
    }
    // Stiletto has a fixed guard and takes no draw. For the others the half height is at least
    // 0.07, which exceeds the blade root of all but the cleaver, whose lower side reaches 0.09.
    float gh = style == BladeStyle::Stiletto ? 0.1f : r.Range(0.07f, 0.11f);
    b.Add("guard", Role::Metal, RoundRect(gx0, cy - gh, gx1, cy + gh, 0.01f));
}

// PendantFor casts a hash remainder to this type, so both the order and the count of 12 matter.
// Reordering the names would give charms without a matching word a different pendant.
enum class Pendant { Bell, Anvil, Die, Eye, Key, Vial, Tail, Coin, Skull, StarShape, Lantern, Token };

Pendant PendantFor(std::string_view name, uint32_t h) {
    struct Word {
        const char* word;
        Pendant pendant;
    };
    static const Word words[] = {
        {"bell", Pendant::Bell},       {"anvil", Pendant::Anvil},    {"die", Pendant::Die},
        {"dice", Pendant::Die},        {"eye", Pendant::Eye},        {"key", Pendant::Key},
        {"vial", Pendant::Vial},       {"tail", Pendant::Tail},      {"coin", Pendant::Coin},
        {"skull", Pendant::Skull},     {"star", Pendant::StarShape}, {"compass", Pendant::StarShape},
        {"lantern", Pendant::Lantern}, {"token", Pendant::Token},    {"bead", Pendant::Coin}};
    // First match wins, and several words may share a pendant: "compass" leads to StarShape and
    // "bead" to Coin.
    for (const Word& w : words)
        if (ContainsWord(name, w.word)) return w.pendant;
    // For example, h = 27 leaves 27 % 12 = 3 and gives Eye.
    return static_cast<Pendant>(h % 12);
}

// Stacks ring, chain and cap from the top down, then the pendant beneath them around cx. The
// generator is used only to choose the star's number of points, so two charms with any other
// pendant kind have identical geometry.
void Charm(Builder& b, Rng& r, Pendant kind) {
    (void)r;
    b.Add("ring", Role::Metal, Ring(0.5f, 0.94f, 0.05f, 0.032f, 28));
    for (int i = 0; i < 3; ++i) {
        // Links are centred at 0.87, 0.815 and 0.76. The pitch of 0.055 is less than the sum of
        // neighbouring half heights, 0.032 + 0.03, so they overlap by 0.007. The middle one is a
        // thin plate, like a link seen from the side.
        float y = 0.87f - float(i) * 0.055f;
        if (i % 2 == 0)
            b.Add("link", Role::Metal,
                  Shape{Ellipse(0.5f, y, 0.018f, 0.032f, 16), AsHole(Ellipse(0.5f, y, 0.008f, 0.02f, 12))});
        else
            b.Add("link", Role::Metal, RectPoly(0.493f, y - 0.03f, 0.507f, y + 0.03f));
    }
    b.Add("cap", Role::Metal, RoundRect(0.46f, 0.68f, 0.54f, 0.72f, 0.01f));
    float cx = 0.5f, cy = 0.42f;
    switch (kind) {
    case Pendant::Bell: {
        Poly bell;
        for (int i = 0; i <= 12; ++i) {
            float t = float(i) / 12;
            // Half the width is 0.08 + 0.12 * t * t, so the bell flares mostly near the mouth:
            // 0.08 at the top, 0.11 halfway and 0.2 at the bottom.
            bell.pts.push_back({cx - 0.08f - 0.12f * t * t, 0.68f - 0.42f * t});
        }
        for (int i = 12; i >= 0; --i) {
            float t = float(i) / 12;
            bell.pts.push_back({cx + 0.08f + 0.12f * t * t, 0.68f - 0.42f * t});
        }
        // Added before the bell, whose mouth at 0.26 hides its upper part; the lower part down to
        // 0.20 hangs out.
        b.Add("clapper", Role::Accent, Ellipse(cx, 0.24f, 0.04f, 0.04f, 20));
        b.Add("pendant", Role::Body, bell);
        b.Add("rim", Role::Accent, RoundRect(cx - 0.22f, 0.25f, cx + 0.22f, 0.29f, 0.015f));
        break;
    }
    case Pendant::Anvil:
        b.Add("pendant", Role::Body,
              P({{cx - 0.26f, 0.6f},
                 {cx + 0.18f, 0.6f},
                 {cx + 0.28f, 0.52f},
                 {cx + 0.1f, 0.48f},
                 {cx + 0.08f, 0.36f},
                 {cx + 0.18f, 0.24f},
                 {cx - 0.18f, 0.24f},
                 {cx - 0.08f, 0.36f},
                 {cx - 0.1f, 0.48f},
                 {cx - 0.22f, 0.5f}}));
        b.Add("face", Role::Accent, RectPoly(cx - 0.26f, 0.57f, cx + 0.18f, 0.6f));
        break;
    case Pendant::Die: {
        Shape die{RoundRect(cx - 0.17f, cy - 0.17f, cx + 0.17f, cy + 0.17f, 0.05f)};
        const float pips[5][2] = {{0, 0}, {-0.09f, -0.09f}, {0.09f, 0.09f}, {-0.09f, 0.09f}, {0.09f, -0.09f}};
        for (const auto& p : pips)
            die.push_back(AsHole(Ellipse(cx + p[0], cy + p[1], 0.028f, 0.028f, 14)));
        b.Add("pip_fill", Role::Accent, RoundRect(cx - 0.15f, cy - 0.15f, cx + 0.15f, cy + 0.15f, 0.04f));
        b.Add("pendant", Role::Body, die);
        break;
    }
    case Pendant::Eye: {
        Poly almond;
        // The upper lid is half a sine wave and the loop below mirrors it back, meeting in a point
        // at both corners.
        for (int i = 0; i <= 16; ++i) {
            float t = float(i) / 16, x = cx - 0.24f + 0.48f * t;
            almond.pts.push_back({x, cy + 0.14f * std::sin(t * kPi)});
        }
        for (int i = 16; i >= 0; --i) {
            float t = float(i) / 16, x = cx - 0.24f + 0.48f * t;
            almond.pts.push_back({x, cy - 0.14f * std::sin(t * kPi)});
        }
        // Eye, iris and pupil are nested: each hole has the radius and segment count of the piece
        // that fills it, so the outlines coincide. Changing one count alone would open slivers
        // between them.
        b.Add("pendant", Role::Body, Shape{almond, AsHole(Ellipse(cx, cy, 0.085f, 0.085f, 24))});
        b.Add("iris", Role::Accent,
              Shape{Ellipse(cx, cy, 0.085f, 0.085f, 24), AsHole(Ellipse(cx, cy, 0.035f, 0.035f, 16))});
        b.Add("pupil", Role::Metal, Ellipse(cx, cy, 0.035f, 0.035f, 16));
        break;
    }
    case Pendant::Key:
        b.Add("pendant", Role::Body, Ring(cx, 0.58f, 0.09f, 0.045f, 28));
        b.Add("shaft", Role::Body, RectPoly(cx - 0.025f, 0.14f, cx + 0.025f, 0.5f));
        b.Add("teeth", Role::Accent, RectPoly(cx + 0.02f, 0.14f, cx + 0.09f, 0.19f));
        b.Add("teeth", Role::Accent, RectPoly(cx + 0.02f, 0.23f, cx + 0.07f, 0.27f));
        break;
    case Pendant::Vial:
        // The liquid goes in first and is seen through the hole in the glass. It is 0.01 wider on
        // each side than that hole, so its sides are tucked under the wall.
        b.Add("liquid", Role::Accent, RoundRect(cx - 0.1f, 0.14f, cx + 0.1f, 0.4f, 0.08f));
        b.Add("pendant", Role::Lens,
              Shape{RoundRect(cx - 0.11f, 0.12f, cx + 0.11f, 0.62f, 0.1f),
                    AsHole(RoundRect(cx - 0.09f, 0.14f, cx + 0.09f, 0.4f, 0.08f))});
        b.Add("cork", Role::Grip, RoundRect(cx - 0.07f, 0.6f, cx + 0.07f, 0.69f, 0.02f));
        break;
    case Pendant::Tail: {
        Poly tail;
        for (int i = 0; i <= 20; ++i) {
            // The angle runs to 1.1 * pi, so the tail swings right and finally slightly left of
            // cx, while 1 - t * 0.4 damps the swing further down.
            float t = float(i) / 20, a = t * kPi * 1.1f;
            tail.pts.push_back({cx + 0.16f * std::sin(a) * (1 - t * 0.4f), 0.68f - 0.5f * t});
        }
        for (int i = 20; i >= 0; --i) {
            float t = float(i) / 20, a = t * kPi * 1.1f;
            // Follows the same curve, shifted left by the thickness: 0.03 at both ends and 0.15 in
            // the middle.
            tail.pts.push_back({cx + 0.16f * std::sin(a) * (1 - t * 0.4f) - 0.12f * std::sin(t * kPi) - 0.03f,
                                0.68f - 0.5f * t});
        }
        b.Add("pendant", Role::Body, tail);
        b.Add("tip", Role::Accent, Ellipse(cx - 0.005f, 0.2f, 0.06f, 0.05f, 20));
        break;
    }
    case Pendant::Coin:
        b.Add("pendant", Role::Body, Ellipse(cx, cy, 0.2f, 0.2f, 40));
        // The rim shares the coin's radius and segment count, so their outer edges match exactly.
        b.Add("rim", Role::Accent, Ring(cx, cy, 0.2f, 0.165f, 40));
        b.Add("emblem", Role::Accent, Star(cx, cy, 0.1f, 0.045f, 5));
        break;
    case Pendant::Skull:
        b.Add("pendant", Role::Body,
              Shape{Ellipse(cx, cy + 0.05f, 0.17f, 0.15f, 32),
                    AsHole(Ellipse(cx - 0.065f, cy + 0.03f, 0.045f, 0.04f, 16)),
                    AsHole(Ellipse(cx + 0.065f, cy + 0.03f, 0.045f, 0.04f, 16))});
        // Overlaps the lower part of the cranium. The tooth gaps stop at cy - 0.1, the cranium's
        // lowest point, so nothing shows through them.
        b.Add("jaw", Role::Body,
              Shape{RoundRect(cx - 0.1f, cy - 0.17f, cx + 0.1f, cy - 0.05f, 0.03f),
                    AsHole(RectPoly(cx - 0.05f, cy - 0.15f, cx - 0.035f, cy - 0.1f)),
                    AsHole(RectPoly(cx + 0.035f, cy - 0.15f, cx + 0.05f, cy - 0.1f))});
        break;
    case Pendant::StarShape:
        b.Add("pendant", Role::Body, Star(cx, cy, 0.24f, 0.11f, r.Chance(0.5f) ? 5 : 8));
        b.Add("gem", Role::Accent, Ellipse(cx, cy, 0.05f, 0.05f, 16));
        break;
    case Pendant::Lantern:
        // Lies behind the housing and appears only through its two windows, which must stay within
        // the glow's rectangle.
        b.Add("glow", Role::Accent, RoundRect(cx - 0.13f, 0.2f, cx + 0.13f, 0.56f, 0.05f));
        b.Add("pendant", Role::Body,
              Shape{RoundRect(cx - 0.15f, 0.18f, cx + 0.15f, 0.58f, 0.06f),
                    AsHole(RoundRect(cx - 0.1f, 0.24f, cx - 0.02f, 0.52f, 0.02f)),
                    AsHole(RoundRect(cx + 0.02f, 0.24f, cx + 0.1f, 0.52f, 0.02f))});
        b.Add("roof", Role::Metal,
              P({{cx - 0.19f, 0.58f}, {cx + 0.19f, 0.58f}, {cx + 0.06f, 0.68f}, {cx - 0.06f, 0.68f}}));
        b.Add("base", Role::Metal, RectPoly(cx - 0.17f, 0.14f, cx + 0.17f, 0.19f));
        break;
    case Pendant::Token:
    default:
        // The pi / 6 turn puts a corner at the top. The rim's two hexagons need the same turn,
        // otherwise its width would vary around the token.
        b.Add("pendant", Role::Body,
              Shape{RegularPolygon(cx, cy, 0.21f, 6, kPi / 6), AsHole(Ellipse(cx, cy, 0.05f, 0.05f, 16))});
        b.Add("rim", Role::Accent,
              Shape{RegularPolygon(cx, cy, 0.21f, 6, kPi / 6),
                    AsHole(RegularPolygon(cx, cy, 0.17f, 6, kPi / 6))});
        break;
    }
}

} // namespace

// Merges the bounds of all parts on each call, without caching. Parts with no outer points are
// skipped, and if none has any, the result stays Empty().
Bounds Silhouette::bounds() const {
    Bounds b;
    for (const Part& p : parts) {
        Bounds pb = BoundsOf(p.shape);
        if (pb.Empty()) continue;
        b.x0 = std::min(b.x0, pb.x0);
        b.y0 = std::min(b.y0, pb.y0);
        b.x1 = std::max(b.x1, pb.x1);
        b.y1 = std::max(b.y1, pb.y1);
    }
    return b;
}

Silhouette MakeSilhouette(std::string_view family, std::string_view model) {
    Builder b;
    b.s.family = std::string(family);
    b.s.model = std::string(model);
    // The family's hash feeds the model's, so the same model name under two families gets
    // different input. This one value both seeds the generator and serves as the fallback for
    // styles and pendants, so changing how it is formed alters the generated shapes.
    uint32_t h = Hash32(model, Hash32(family));
    Rng r(h);
    // Any family not named here, "rifle" included, ends up in the final branch and yields a rifle.
    if (family == "pistol")
        Pistol(b, r);
    else if (family == "smg")
        Smg(b, r);
    else if (family == "sniper")
        Sniper(b, r);
    else if (family == "shotgun")
        Shotgun(b, r);
    else if (family == "knife")
        Knife(b, r, StyleFor(model, h));
    else if (family == "charm")
        Charm(b, r, PendantFor(model, h));
    else
        Rifle(b, r);
    return b.s;
}

// Scales uniformly, centres the box in the target and flips y. Bounds 1 wide and 0.5 high in a 100
// x 100 target at the origin give k = 100 and oy = 25, so the top edge lands at 25 and the bottom
// at 75. With mirror the right edge bb.x1 goes to the left side.
Affine FitInto(const Bounds& bb, float x, float y, float w, float h, bool mirror) {
    // The floor keeps a zero width or height from dividing by zero. It does not make empty bounds
    // meaningful, so the silhouette needs at least one outer polygon.
    float bw = std::max(bb.Width(), 1e-6f), bh = std::max(bb.Height(), 1e-6f);
    float k = std::min(w / bw, h / bh);
    float ox = x + (w - bw * k) / 2, oy = y + (h - bh * k) / 2;
    Affine t;
    t.a = mirror ? -k : k;
    t.tx = mirror ? ox + bb.x1 * k : ox - bb.x0 * k;
    t.d = -k;
    t.ty = oy + bb.y1 * k;
    return t;
}

// Splits the texture into two stacked halves: island 0 gets the first, any other value the second,
// mirrored. The 4 pixel pad applies within each half, which keeps the islands 8 pixels apart. For
// 256 x 128 the boxes are 248 wide and cover rows 4 to 60 and 68 to 124. The texture must be wider
// than 8 and taller than 16 pixels for the boxes to have any size.
Affine UvIsland(const Silhouette& s, int tw, int th, int island) {
    const float pad = 4;
    float half = float(th) / 2;
    return FitInto(s.bounds(), pad, island == 0 ? pad : half + pad, float(tw) - 2 * pad, half - 2 * pad,
                   island != 0);
}

} // namespace baker
