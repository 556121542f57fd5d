/*
 * Bakes each model named in the catalogue into a mesh and a JSON description, plus a few fixed
 * pictures the model screens use. A silhouette's parts are given thicknesses, extruded in model
 * space and mapped onto the two texture islands that the material maps are painted in. The
 * description carries the bounds, camera scale, charm anchors and counter placement, all measured
 * from the same solids. BakeModels drives this, collecting warnings and errors instead of stopping
 * at the first one.
 */
#include "ModelBake.h"

#include "Catalogue.h"
#include "Icons.h"
#include "ModelMesh.h"
#include "Png.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace baker {
namespace {

constexpr int kTextureSize = 256; // the size of every weapon texture, whose islands the UVs follow
constexpr float kCharmHeight = 0.12f;
constexpr float kCameraDistancePerLength = 3.9f; // the inspect camera frames a model this far per unit length

struct Box2 {
    float x0, y0, x1, y1;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

// Model length along x for a family; a family not in the table gets 1.
float FamilyLength(const std::string& family) {
    static const std::map<std::string, float> lengths{{"pistol", 0.55f}, {"smg", 0.75f},     {"rifle", 1.0f},
                                                      {"sniper", 1.2f},  {"shotgun", 1.05f}, {"knife", 0.6f}};
    auto it = lengths.find(family);
    return it == lengths.end() ? 1.0f : it->second;
}

// Even-odd test: counts the edges crossed by a ray running towards larger x. An edge passes the
// first condition only if its ends lie on different sides of p.y, so level edges are skipped and
// the division never meets a zero.
bool PointInPoly(Vec2 p, const std::vector<Vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    return inside;
}

// Points into the silhouette's part list, so the silhouette must outlive the solids. The thickness
// is the full depth, with half of it on either side of z = 0.
struct PartSolid {
    const Part* part;
    Box2 box; // model space
    float thickness = 0;
};

// How far a part stands out of the model: its own size, and a little more than a larger part it sits on,
// so details painted over a part (sights, bands, ports) stand proud of it as they do in the picture.
std::vector<PartSolid> Thicknesses(const Silhouette& s, const ModelFrame& frame, bool charm) {
    std::vector<PartSolid> solids;
    for (const Part& part : s.parts) {
        Bounds b = BoundsOf(part.shape);
        if (b.Empty()) continue;
        Vec2 a = frame.ToModel({b.x0, b.y0}), c = frame.ToModel({b.x1, b.y1});
        PartSolid solid{&part, {a.x, a.y, c.x, c.y}};
        float minDim = std::min(solid.box.w(), solid.box.h());
        float lo = charm ? 0.004f : 0.01f, hi = charm ? 0.022f : 0.055f;
        // A little over half the part's smaller side, within limits. On a gun, 0.08 gives 0.044,
        // while 0.2 would give 0.11 and is held at 0.055.
        float t = std::clamp(0.55f * minDim, lo, hi);
        // The role rules come after the clamp on purpose, since edges and triggers may need to be
        // thinner than the general limits would let them be.
        if (part.role == Role::Blade) t = 0.014f;
        if (part.role == Role::Edge) t = 0.006f;
        if (part.role == Role::Lens) t *= 0.7f;
        if (part.name.find("trigger") != std::string::npos) t = std::min(t, 0.016f);
        const float step = charm ? 0.0015f : 0.004f;
        // Only parts drawn earlier are in solids yet, so a part can rise above what it was painted
        // over but not above what later covers it. Drawing order therefore shapes the model too.
        for (const PartSolid& host : solids) {
            const Box2& h = host.box;
            // A tenth of the host's longer side may stick out, so a sight that overhangs its
            // receiver a little still counts as sitting on it.
            float slack = 0.1f * std::max(h.w(), h.h());
            bool within = solid.box.x0 >= h.x0 - slack && solid.box.x1 <= h.x1 + slack &&
                          solid.box.y0 >= h.y0 - slack && solid.box.y1 <= h.y1 + slack;
            bool smaller = solid.box.w() * solid.box.h() < 0.4f * h.w() * h.h();
            // One step more than the host, shared between the two faces: on a host 0.055 thick, a
            // gun's detail becomes at least 0.059. Details on details keep climbing in the same
            // way.
            if (within && smaller && part.role != Role::Edge) t = std::max(t, host.thickness + step);
        }
        solid.thickness = t;
        solids.push_back(solid);
    }
    return solids;
}

// The order of the names is the order of preference: a later name is tried only if no part carries
// an earlier one. The result points into solids, which must not grow while it is in use.
const PartSolid* FindPart(const std::vector<PartSolid>& solids, std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (const PartSolid& s : solids)
            if (s.part->name == name) return &s;
    return nullptr;
}

// Falls back to the first solid when no part is a body or grip, so the result is null only for an
// empty list.
const PartSolid* LargestBody(const std::vector<PartSolid>& solids) {
    const PartSolid* best = nullptr;
    for (const PartSolid& s : solids)
        if ((s.part->role == Role::Body || s.part->role == Role::Grip) &&
            (!best || s.box.w() * s.box.h() > best->box.w() * best->box.h()))
            best = &s;
    return best ? best : (solids.empty() ? nullptr : &solids.front());
}

nlohmann::json Vec3(float x, float y, float z) {
    return nlohmann::json::array({x, y, z});
}

struct ModelOut {
    MeshData mesh;
    nlohmann::json meta;
};

ModelOut BuildModel(const WeaponRecord& w) {
    ModelOut out;
    std::string family = Family(w);
    bool charm = family == "charm";
    Silhouette sil = SilhouetteFor(w);
    Bounds b = sil.bounds();
    ModelFrame frame;
    float length = FamilyLength(family);
    if (charm) {
        // A charm hangs from the top of its ring, the origin, so it can be hung on an anchor as it is.
        frame.origin = {(b.x0 + b.x1) / 2, b.y1};
        frame.scale = kCharmHeight / std::max(b.Height(), 1e-4f);
    } else {
        frame.origin = {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        // Other models are centred and scaled by width, so a silhouette 2 units wide with a family
        // length of 1 gets scale 0.5. The lower limit avoids dividing by zero for a degenerate
        // shape.
        frame.scale = length / std::max(b.Width(), 1e-4f);
    }
    const Affine toSilhouette{1 / frame.scale, 0, 0, 1 / frame.scale, frame.origin.x, frame.origin.y};
    // Texel rows run down while v runs up, hence the flip: row 64 of 256 becomes v = 0.75.
    const Affine toUv{1.0f / kTextureSize, 0, 0, -1.0f / kTextureSize, 0, 1};
    Affine uv[2];
    for (int island = 0; island < 2; ++island)
        uv[island] = Then(Then(toSilhouette, UvIsland(sil, kTextureSize, kTextureSize, island)), toUv);

    std::vector<PartSolid> solids = Thicknesses(sil, frame, charm);
    float front = 0;
    for (const PartSolid& solid : solids) {
        std::vector<std::vector<Vec2>> outers, holes;
        for (const Poly& poly : solid.part->shape) {
            std::vector<Vec2> loop;
            for (Vec2 p : poly.pts)
                loop.push_back(frame.ToModel(p));
            // A loop needs three points to enclose an area, and the hole test below relies on a
            // first point being there.
            if (loop.size() < 3) continue;
            (poly.hole ? holes : outers).push_back(std::move(loop));
        }
        float minDim = std::min(solid.box.w(), solid.box.h());
        // The second value is the smallest of a quarter of the thickness, 15% of the smaller side
        // and a fixed cap, so thin parts are not eaten away. A gun part 0.04 thick and 0.1 across
        // reaches the cap of 0.004, while an edge 0.006 thick gets at most 0.0015.
        Extrusion e{solid.thickness,
                    std::min({0.25f * solid.thickness, 0.15f * minDim, charm ? 0.0015f : 0.004f}), 0};
        for (const auto& outer : outers) {
            std::vector<std::vector<Vec2>> mine;
            // A hole belongs to an outline that contains its first point, which assumes that holes
            // do not straddle outlines. Holes are copied because overlapping outlines may each
            // need the same one.
            for (const auto& h : holes)
                if (PointInPoly(h.front(), outer)) mine.push_back(h);
            Extrude(out.mesh, outer, mine, e, uv[0], uv[1]);
        }
        front = std::max(front, solid.thickness / 2);
    }

    // Created as an array so that a model without anchors writes an empty list instead of null.
    nlohmann::json anchors = nlohmann::json::array();
    nlohmann::json statTrak = nullptr;
    if (!charm) {
        bool knife = family == "knife";
        const PartSolid* host =
            knife ? FindPart(solids, {"handle"}) : FindPart(solids, {"receiver", "slide", "frame"});
        // Silhouettes that use other part names still get an anchor and a counter, placed on their
        // largest body.
        if (!host) host = LargestBody(solids);
        if (host) {
            const Box2& h = host->box;
            float z = host->thickness / 2 + 0.012f;
            // The first anchor lies 12% in from the host's lower left corner and 0.012 in front of
            // its face, clear of the surface.
            anchors.push_back(Vec3(h.x0 + 0.12f * h.w(), h.y0 + 0.12f * h.h(), z));
            const PartSolid* second =
                knife ? FindPart(solids, {"pommel", "ring"}) : FindPart(solids, {"stock", "grip"});
            if (second) {
                const Box2& s = second->box;
                anchors.push_back(
                    Vec3(s.x0 + 0.5f * s.w(), s.y0 + 0.25f * s.h(), second->thickness / 2 + 0.012f));
            }
            // The counter sits on the host's left side, upper middle, slightly proud of its face.
            float cw = std::min(0.3f * h.w(), knife ? 0.09f : 0.14f), ch = std::min(0.3f * h.h(), 0.035f);
            statTrak = {
                {"center", Vec3(h.x0 + 0.58f * h.w(), h.y0 + 0.62f * h.h(), host->thickness / 2 + 0.004f)},
                {"size", Vec3(cw, ch, 0.006f)}};
        }
    }
    // Longer models need the camera further back: 4.9 for a rifle of length 1 and 3.34 for a knife
    // of 0.6. Charms share one height and so use one fixed value.
    float scale = charm ? 6.0f : 1.0f + kCameraDistancePerLength * length;
    Vec2 lo = frame.ToModel({b.x0, b.y0}), hi = frame.ToModel({b.x1, b.y1});
    out.meta = {{"family", family},
                {"scaleModificator", scale},
                {"bounds", {{"min", Vec3(lo.x, lo.y, -front)}, {"max", Vec3(hi.x, hi.y, front)}}},
                {"charmPositions", anchors},
                {"statTrak", statTrak}};
    return out;
}

// A small display: dark glass with six orange seven-segment zeros.
Image CounterPicture() {
    Image img(256, 64, Rgba{0.06f, 0.05f, 0.04f, 1});
    Shape segments;
    for (int d = 0; d < 6; ++d) {
        // Digits are 22 px wide at a pitch of 36, so the six run from x = 28 to 230 on the 256 px
        // picture. Two level bars and two full-height sides make a zero, with no middle bar.
        float x = 28 + float(d) * 36, top = 12, bottom = 52, w = 22, t = 4.5f;
        segments.push_back(RectPoly(x, top, x + w, top + t));
        segments.push_back(RectPoly(x, bottom - t, x + w, bottom));
        segments.push_back(RectPoly(x, top, x + t, bottom));
        segments.push_back(RectPoly(x + w - t, top, x + w, bottom));
    }
    Mask m = Fill(img.w, img.h, segments);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.Blend(x, y, Rgba{1.0f, 0.62f, 0.16f, 1}, m.at(x, y));
    return img;
}

// The marker of a charm anchor: a bright ring with a dot.
Image AnchorPicture() {
    Image img(64, 64);
    Shape ring = Ring(32, 32, 28, 20, 48);
    ring.push_back(Ellipse(32, 32, 8, 8, 24));
    Mask m = Fill(img.w, img.h, ring);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.Blend(x, y, Rgba{1.0f, 0.75f, 0.25f, 1}, m.at(x, y));
    return img;
}

// The frame of a sticker being placed: bright corner brackets round a faint outline, like a viewfinder.
Image StickerFramePicture() {
    Image img(128, 128);
    Shape outline{RoundRect(6, 6, 122, 122, 14, 6), AsHole(RoundRect(9, 9, 119, 119, 11, 6))};
    Mask faint = Fill(img.w, img.h, outline);
    Shape brackets;
    const float m = 4, len = 34, t = 7;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner selects the right side and bit 1 the bottom. For a right corner the
        // level bar starts at 90 and the upright at 117, so both end at 124, 4 px from the border.
        float x = (corner & 1) ? 128 - m - len : m, y = (corner & 2) ? 128 - m - len : m;
        float vx = (corner & 1) ? 128 - m - t : m, hy = (corner & 2) ? 128 - m - t : m;
        brackets.push_back(RectPoly(x, hy, x + len, hy + t));
        brackets.push_back(RectPoly(vx, y, vx + t, y + len));
    }
    Mask bright = Fill(img.w, img.h, brackets);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // The faint outline goes first so that the brackets cover it where they overlap.
            img.Blend(x, y, Rgba{1.0f, 1.0f, 1.0f, 0.45f}, faint.at(x, y));
            img.Blend(x, y, Rgba{1.0f, 0.75f, 0.25f, 1}, bright.at(x, y));
        }
    return img;
}

// The hint that a model can be turned: two curved arrows chasing each other round.
Image RotateHintPicture() {
    Image img(128, 128);
    Shape arrows;
    for (int k = 0; k < 2; ++k) {
        // Each band spans half a turn less 0.7 radians, leaving gaps between the two for the
        // arrowheads.
        float a0 = float(k) * kPi + 0.35f, a1 = a0 + kPi - 0.7f;
        arrows.push_back(ArcBand(64, 64, 40, 50, a0, a1, 24));
        float tipA = a1, cx = 64 + 45 * std::cos(tipA), cy = 64 + 45 * std::sin(tipA);
        float tx = -std::sin(tipA), ty = std::cos(tipA); // along the arc
        float nx = std::cos(tipA), ny = std::sin(tipA);
        // The head sits on the band's middle radius of 45, between 40 and 50. Its base is 28 px
        // across the 10 px band and its tip reaches 16 px along the tangent, about half of the
        // gap.
        arrows.push_back(
            Poly{{{cx + nx * 14, cy + ny * 14}, {cx + tx * 16, cy + ty * 16}, {cx - nx * 14, cy - ny * 14}},
                 false});
    }
    Mask m = Fill(img.w, img.h, arrows);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.Blend(x, y, Rgba{0.95f, 0.96f, 1.0f, 0.9f}, m.at(x, y));
    return img;
}

} // namespace

// A failed write is recorded and the bake carries on, so one run reports as many problems as it
// can; callers must look at the errors in the result.
BakeResult BakeModels(const BakeOptions& options) {
    BakeResult result;
    Catalogue catalogue = LoadCatalogue(options.database, result.warnings);
    auto write = [&](const std::string& path, const std::vector<uint8_t>& bytes) {
        std::string error;
        if (WriteFile(options.out / path, bytes, error))
            ++result.files;
        else
            result.errors.push_back(error);
    };
    std::set<std::string> done;
    for (const WeaponRecord& w : catalogue.weapons) {
        if (w.prefab.empty() || done.count(w.prefab)) continue;
        // Marked before the checks below, so records sharing a model produce it once, shaped by
        // the first of them, and a rejected path is reported once.
        done.insert(w.prefab);
        std::string family = Family(w);
        if (family == "sticker" || family == "fragment") {
            result.warnings.push_back("weapon " + std::to_string(w.id) + " (" + w.weaponName + ") is a " +
                                      family + " and names a model \"" + w.prefab +
                                      "\"; stickers and fragments have none");
            continue;
        }
        // The path is joined to the output folder when written, so this check has to stay ahead of
        // both writes.
        if (!IsSafeResourcePath(w.prefab)) {
            result.warnings.push_back("weapon " + std::to_string(w.id) + ": model path \"" + w.prefab +
                                      "\" is not a plain relative path; skipped");
            continue;
        }
        ModelOut model = BuildModel(w);
        // Checked before writing, so a model with no geometry leaves neither a mesh nor a
        // description behind.
        if (model.mesh.indices.empty()) {
            result.errors.push_back("the model \"" + w.prefab + "\" came out empty");
            continue;
        }
        write(w.prefab + ".mesh", EncodeMesh(model.mesh));
        std::string meta = model.meta.dump(2) + "\n";
        write(w.prefab + ".json", std::vector<uint8_t>(meta.begin(), meta.end()));
        ++result.pictures;
    }
    // The counter, its texture and the three sprites do not depend on any record, so they are
    // written once per run even when the catalogue is empty.
    MeshData counter;
    AddBox(counter, {0, 0, 0}, {1, 1, 1});
    write("Models/stattrak_counter.mesh", EncodeMesh(counter));
    write("Textures/Models/stattrak.png", EncodePng(CounterPicture()));
    write("Sprites/Models/charmPoint.png", EncodePng(AnchorPicture()));
    write("Sprites/Models/rotateHint.png", EncodePng(RotateHintPicture()));
    write("Sprites/Models/stickerFrame.png", EncodePng(StickerFramePicture()));
    return result;
}

} // namespace baker
