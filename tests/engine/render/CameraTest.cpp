/*
 * Checks the camera's mapping between world and screen in both directions, with perspective and
 * orthographic projection, full and partial viewports, and the choice of the main camera. The
 * fixture puts one camera into a fresh world, and the tests change its fields directly.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // From z = 5 the unrotated camera looks down the negative z axis, so the world origin lies
    // straight ahead at distance 5.
    void SetUp() override {
        GameObject* go = world.Add(GameObject::Create("Camera"));
        camera = go->AddComponent<Camera>();
        go->transform()->SetLocalPosition({0, 0, 5});
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ThePointItLooksAtIsTheViewportCentre) {
    glm::vec3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, Screen::width / 2.0f, 1e-2f);
    EXPECT_NEAR(s.y, Screen::height / 2.0f, 1e-2f);
    EXPECT_NEAR(s.z, 5.0f, 1e-4f);
    // Right and up in the world are right and up on screen; behind the camera reads a negative distance.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, s.x);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, s.y);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 10}).z, 0.0f);
}

TEST_F(CameraTest, ARayThroughAProjectedPointPassesThroughIt) {
    struct Case {
        glm::vec3 cameraEuler;
        Rect viewport;
        bool orthographic;
        glm::vec3 point;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1, 1}, false, {0.3f, -0.2f, 0.5f}},
        {{10, 20, 0}, {0, 0, 1, 1}, false, {-1.0f, 0.5f, -2.0f}},
        {{0, 0, 0}, {0.25f, 0.5f, 0.5f, 0.5f}, false, {0.2f, 0.2f, 0.0f}},
        {{0, 30, 0}, {0, 0, 1, 1}, true, {0.5f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        // The camera is shared by the cases, so each one sets all three properties.
        camera->transform()->SetLocalEulerAngles(c.cameraEuler);
        camera->rect = c.viewport;
        camera->orthographic = c.orthographic;
        glm::vec3 screen = camera->WorldToScreenPoint(c.point);
        Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        // Splits the offset into a part along the unit direction and a remainder, whose length is
        // the point's distance from the ray. The positive sign of along shows that the point is
        // ahead of the origin.
        glm::vec3 toPoint = c.point - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0.0f, 1e-3f)
            << c.point.x << "," << c.point.y << "," << c.point.z;
        // The z of the projected point carries its distance, which makes the way back unique.
        glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - c.point), 0.0f, 2e-3f);
    }
}

TEST_F(CameraTest, AViewportMapsTheCentreIntoItsOwnPart) {
    // The right half and lower half of the screen: the centre lies at 0.5 + 0.5 / 2 = 0.75 of the
    // width and 0 + 0.5 / 2 = 0.25 of the height.
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    glm::vec3 s = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, Screen::width * 0.75f, 1e-2f);
    EXPECT_NEAR(s.y, Screen::height * 0.25f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera->isMainCamera = true;
    EXPECT_EQ(Camera::main(), camera);
    // Deactivating the object is enough; the main mark itself stays set.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace engine
