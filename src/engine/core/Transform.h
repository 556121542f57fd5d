#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

// Position, rotation and scale relative to the parent. World space for UI objects is canvas pixels,
// origin bottom-left, y up.
class Transform : public Component {
  public:
    virtual glm::vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
    glm::vec3 localEulerAngles() const; // degrees, in [0, 360)
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

  private:
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: the lower-left corner
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The transform of a UI object: a rectangle placed by anchors inside its parent's rectangle.
class RectTransform : public Transform {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    float localZ = 0.0f;

    glm::vec3 localPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    glm::vec2 size() const { return {rect().width, rect().height}; }
    void SetSize(glm::vec2 size); // sets sizeDelta so that rect() has this size
    // Axis-aligned bounds of the four corners in world (canvas) space.
    Rect WorldRect() const;
    // The axis-aligned bounds of a local rectangle's corners under a local-to-world matrix.
    static Rect BoundsUnder(const Rect& local, const glm::mat4& localToWorld);

    // rect() and LocalMatrix() for a parent of this size and pivot (zero for a parent that is not a UI
    // object): a walk down the tree works each out once per object rather than once per ancestor.
    Rect RectIn(glm::vec2 parentSize) const;
    glm::mat4 LocalMatrixIn(glm::vec2 parentSize, glm::vec2 parentPivot) const;

    // Convenience: anchor at a point of the parent (0..1), same pivot, with a size and offset.
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
    // Convenience: stretch over the parent with margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  private:
    glm::vec2 ParentSize() const;
    glm::vec2 ParentPivotOffset() const;
    glm::vec3 LocalPositionIn(glm::vec2 parentSize, glm::vec2 parentPivotOffset) const;
};

} // namespace engine
