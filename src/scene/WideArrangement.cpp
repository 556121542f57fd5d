#include "scene/WideArrangement.h"

#include "engine/ui/Canvas.h"

namespace {

WideArrangement::Place PlaceOf(const engine::RectTransform& rt) {
    return {rt.anchorMin, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

void Put(engine::RectTransform& rt, const WideArrangement::Place& p) {
    rt.anchorMin = rt.anchorMax = p.anchor;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
}

bool CanvasIsWide() {
    glm::vec2 canvas = engine::Canvas::size();
    return canvas.x > canvas.y;
}

} // namespace

void WideArrangement::Add(engine::RectTransform* part, Place landscape) {
    if (!part) return;
    parts_.push_back({part, PlaceOf(*part), landscape});
    if (wide_) Put(*part, landscape);
}

void WideArrangement::OnEnable() {
    Apply(CanvasIsWide());
}

void WideArrangement::LateUpdate() {
    if (CanvasIsWide() != wide_) Apply(!wide_);
}

void WideArrangement::Apply(bool wide) {
    wide_ = wide;
    for (Part& part : parts_)
        if (engine::RectTransform* rt = part.rect.Get()) Put(*rt, wide ? part.landscape : part.portrait);
}
