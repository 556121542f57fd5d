/*
 * Checks how an image arrives at its colour, fill and sprite, and how nested masks combine into
 * one clip rectangle.
 */
#include "support/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/RectMask2D.h"

#include <limits>
#include <ostream>

using namespace engine;

namespace {

using GraphicTest = uitest::UiFixture;

TEST_F(GraphicTest, EffectiveColourMultipliesTintAndGroupAlpha) {
    GameObject* panel = ObjectAt(canvas, "Panel", 0, 0, 500, 500);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = ObjectAt(panel, "Inner", 0, 0, 100, 100);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = inner->AddComponent<Image>();
    image->color = {1, 0.5f, 1, 0.8f};
    image->tint = {0.5f, 1, 1, 1};
    // Tint multiplies the colour channel by channel; the two nested groups scale alpha alone: 0.8
    // * 0.5 * 0.5 = 0.2.
    EXPECT_EQ(image->EffectiveColor(), (Color{0.5f, 0.5f, 1, 0.8f * 0.25f}));
    // Cuts off the panel's 0.5 but keeps the object's own, leaving 0.4.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f * 0.5f);
}

struct FillCase {
    const char* name;
    float amount;
    float expected;
};
// A case prints as its name in test listings and failure messages.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, IsReadClamped) {
    Image image;
    // The raw field takes any value, so FillFraction has to clamp when reading; SetFillAmount
    // clamps before storing. NaN counts as 0 in both.
    image.fillAmount = GetParam().amount;
    EXPECT_FLOAT_EQ(image.FillFraction(), GetParam().expected);
    image.SetFillAmount(GetParam().amount);
    EXPECT_FLOAT_EQ(image.fillAmount, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ImageFill,
    ::testing::Values(FillCase{"Inside", 0.3f, 0.3f}, FillCase{"Negative", -1, 0}, FillCase{"Over", 4, 1},
                      FillCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Image, ActiveSpritePrefersTheOverride) {
    Image image;
    EXPECT_FALSE(image.activeSprite());
    image.sprite = SpriteAt("Sprites/Cases/1");
    EXPECT_EQ(image.activeSprite().path, "Sprites/Cases/1");
    image.overrideSprite = SpriteAt("Sprites/Weapons/101");
    EXPECT_EQ(image.activeSprite().path, "Sprites/Weapons/101");
}

TEST_F(GraphicTest, ClipRectIsTheIntersectionOfClippingAncestors) {
    GameObject* outer = ObjectAt(canvas, "Outer", 100, 100, 600, 600);
    outer->AddComponent<RectMask2D>();
    GameObject* inner = ObjectAt(outer, "Inner", 400, 400, 900, 900);
    inner->AddComponent<RectMask2D>();
    GameObject* leaf = ObjectAt(inner, "Leaf", 0, 0, 1080, 1920);
    // Outer spans 100 to 600 and inner 400 to 900 on both axes, so the overlap is 400 to 600.
    EXPECT_EQ(ClipRectFor(leaf), (Rect{400, 400, 200, 200}));
    EXPECT_EQ(ClipRectFor(inner), (Rect{100, 100, 500, 500})); // an object is not clipped by itself
    EXPECT_EQ(ClipRectFor(outer), std::nullopt);
    EXPECT_TRUE(PassesClipping(leaf, {500, 500}));
    // Inside outer but outside inner: a point has to pass both masks.
    EXPECT_FALSE(PassesClipping(leaf, {300, 300}));

    inner->rectTransform()->anchoredPosition += glm::vec2(1000, 0); // now beside the outer mask
    // An empty overlap still gives a rectangle, with zero area, because nullopt means not clipped
    // at all.
    std::optional<Rect> clip = ClipRectFor(leaf);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width * clip->height, 0.0f);
}

} // namespace
