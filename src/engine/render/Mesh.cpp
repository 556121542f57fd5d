/*
 * Builds, checks, saves and loads triangle geometry. Load is the cached way in: it finds a baked
 * file, hands it to LoadFile, which picks ParseObj or ParseBinary by extension, and remembers the
 * outcome under the resource path. Both parsers report failure through an error string and a null
 * pointer, and work out tangents and normals when the source gives none. Normals have to be in
 * place before tangents, which are made perpendicular to them. ToBinary and ParseBinary must keep
 * the same field order, as the format carries no field names.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {
// The closing zero is part of the signature, so the array is written and compared by its size; C
// string functions would stop short of it.
constexpr char kMagic[8] = {'I', 'V', 'M', 'E', 'S', 'H', '1', '\0'};
constexpr std::uint32_t kHasNormals = 1, kHasTangents = 2, kHasUvs = 4;
// Guards against a corrupt header asking for gigabytes.
constexpr std::uint32_t kMaxElements = 1u << 24;

// The mutex guards the map. A null pointer is a valid entry and means that loading this path has
// already failed.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Copies the value's bytes as they lie in memory, so T must be trivially copyable and free of
// padding.
template <class T> void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T> void PutArray(std::string& out, const std::vector<T>& v) {
    if (!v.empty()) out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

// Reads forward through a string it does not own, which must outlive it. A read that does not fit
// fails and moves nothing, so the position never passes the end.
struct ByteReader {
    const std::string& bytes;
    std::size_t at = 0;
    bool Read(void* dst, std::size_t n) {
        // Subtracting from the size, rather than adding n to the position, keeps a huge n from
        // wrapping round and passing the test.
        if (bytes.size() - at < n) return false;
        std::memcpy(dst, bytes.data() + at, n);
        at += n;
        return true;
    }
    // Allocates before it knows that the data is there, so the caller must bound count first, as
    // ParseBinary does with kMaxElements.
    template <class T> bool ReadArray(std::vector<T>& v, std::size_t count) {
        v.resize(count);
        return count == 0 || Read(v.data(), count * sizeof(T));
    }
};

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
} // namespace

// Starts from the first position, not from zero: points between x = 5 and x = 7 would otherwise
// get a box from 0 to 7. A mesh without positions gives a zero-sized box at the origin.
Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    Bounds b{positions[0], positions[0]};
    for (const auto& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Without sub-meshes any index gives the whole list. Otherwise an index out of range gives an
// empty range, which draws nothing.
SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[index];
}

// Sums the face normals at each vertex, then normalises. Faces that share a vertex are therefore
// shaded smoothly; a hard edge needs separate vertices at the same position, as in Cube.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The length of the cross product is twice the triangle's area: legs of 2 and 2 weigh 4,
        // legs of 1 and 1 weigh 1.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]); // area-weighted
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex that no usable triangle touches has no direction to normalise; +Z avoids a
        // division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 0, 1);
    }
    MarkChanged();
}

// Finds, for each triangle, the directions in which u and v grow, sums them per vertex and makes
// the tangent perpendicular to the normal. In Quad's first triangle the edges (1,0,0) and (1,1,0)
// have uv steps (1,0) and (1,1), so det is 1, the tangent (1,0,0) and the bitangent (0,1,0).
void Mesh::RecalculateTangents() {
    std::size_t n = positions.size();
    if (uvs.size() != n) {
        // Without uvs there is no direction to follow, so a constant keeps the array as long as
        // positions.
        tangents.assign(n, glm::vec4(1, 0, 0, 1));
        MarkChanged();
        return;
    }
    if (normals.size() != n) RecalculateNormals();
    std::vector<glm::vec3> tan(n, glm::vec3(0)), bit(n, glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        glm::vec3 e1 = positions[ib] - positions[ia], e2 = positions[ic] - positions[ia];
        glm::vec2 d1 = uvs[ib] - uvs[ia], d2 = uvs[ic] - uvs[ia];
        float det = d1.x * d2.y - d2.x * d1.y;
        // The three uvs lie on a line or a point, so the mapping cannot be inverted and 1 / det
        // would blow up. The triangle adds nothing to its vertices.
        if (std::abs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        glm::vec3 t = (e1 * d2.y - e2 * d1.y) * r;
        glm::vec3 b = (e2 * d1.x - e1 * d2.x) * r;
        for (auto v : {ia, ib, ic}) {
            tan[v] += t;
            bit[v] += b;
        }
    }
    tangents.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        glm::vec3 nn = normals[v];
        glm::vec3 t = tan[v] - nn * glm::dot(nn, tan[v]); // Gram-Schmidt against the normal
        float len = glm::length(t);
        // Nothing usable was summed, so any direction perpendicular to the normal will do. The
        // axis crossed with the normal must not be nearly parallel to it, hence the switch to Y
        // when x reaches 0.9: a normal of (1,0,0) gives the tangent (0,0,-1).
        if (len < 1e-12f) {
            t = glm::normalize(
                glm::cross(std::abs(nn.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), nn));
        } else {
            t /= len;
        }
        // Shaders can rebuild the bitangent as cross(normal, tangent) * w. A mirrored uv layout
        // turns the summed bitangent against that cross product and gives -1.
        float w = glm::dot(glm::cross(nn, t), bit[v]) < 0.0f ? -1.0f : 1.0f;
        tangents[v] = glm::vec4(t, w);
    }
    MarkChanged();
}

// Stops at the first problem, so why holds one reason and is left alone on success. An empty mesh
// passes. The sub-mesh sum is taken in 64 bits because a start of 4294967295 plus a count of 1
// would wrap to 0 in 32 bits and pass.
bool Mesh::Validate(std::string* why) const {
    std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return Fail(why, "normals do not match the vertex count");
    if (!tangents.empty() && tangents.size() != n) return Fail(why, "tangents do not match the vertex count");
    if (!uvs.empty() && uvs.size() != n) return Fail(why, "uvs do not match the vertex count");
    if (indices.size() % 3 != 0) return Fail(why, "the index count is not a multiple of three");
    for (auto i : indices)
        if (i >= n) return Fail(why, "an index names no vertex");
    for (const auto& s : subMeshes)
        if (static_cast<std::uint64_t>(s.indexStart) + s.indexCount > indices.size())
            return Fail(why, "a sub-mesh reaches past the index list");
    for (const auto& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return Fail(why, "a position is not a finite number");
    return true;
}

std::string Mesh::ToBinary() const {
    std::string out(kMagic, sizeof kMagic);
    // An attribute whose length differs from positions is left out and its flag stays clear, since
    // the reader sizes it by the vertex count alone. Quad has flags 7 and takes 240 bytes: 24 of
    // header, 48 positions, 48 normals, 64 tangents, 32 uvs and 24 indices.
    std::uint32_t flags = (normals.size() == positions.size() && !normals.empty() ? kHasNormals : 0) |
                          (tangents.size() == positions.size() && !tangents.empty() ? kHasTangents : 0) |
                          (uvs.size() == positions.size() && !uvs.empty() ? kHasUvs : 0);
    Put(out, static_cast<std::uint32_t>(positions.size()));
    Put(out, static_cast<std::uint32_t>(indices.size()));
    Put(out, static_cast<std::uint32_t>(subMeshes.size()));
    Put(out, flags);
    PutArray(out, positions);
    if (flags & kHasNormals) PutArray(out, normals);
    if (flags & kHasTangents) PutArray(out, tangents);
    if (flags & kHasUvs) PutArray(out, uvs);
    PutArray(out, indices);
    for (const auto& s : subMeshes) {
        Put(out, s.indexStart);
        Put(out, s.indexCount);
    }
    return out;
}

bool Mesh::WriteBinary(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string bytes = ToBinary();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Reads in the order ToBinary writes and ignores bytes left over at the end. The sizes are checked
// before anything is allocated from them, and the contents before any normals or tangents are
// computed.
std::shared_ptr<Mesh> Mesh::ParseBinary(const std::string& bytes, std::string* error) {
    ByteReader r{bytes};
    char magic[8];
    if (!r.Read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        Fail(error, "not a mesh file");
        return nullptr;
    }
    std::uint32_t vc = 0, ic = 0, sc = 0, flags = 0;
    if (!r.Read(&vc, 4) || !r.Read(&ic, 4) || !r.Read(&sc, 4) || !r.Read(&flags, 4)) {
        Fail(error, "the header is cut short");
        return nullptr;
    }
    if (vc > kMaxElements || ic > kMaxElements || sc > kMaxElements) {
        Fail(error, "the header asks for an implausible size");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    bool ok = r.ReadArray(mesh->positions, vc);
    if (ok && (flags & kHasNormals)) ok = r.ReadArray(mesh->normals, vc);
    if (ok && (flags & kHasTangents)) ok = r.ReadArray(mesh->tangents, vc);
    if (ok && (flags & kHasUvs)) ok = r.ReadArray(mesh->uvs, vc);
    if (ok) ok = r.ReadArray(mesh->indices, ic);
    // Sub-meshes are read one by one, so a large count in a short file stops at the first missing
    // pair.
    for (std::uint32_t i = 0; ok && i < sc; ++i) {
        SubMesh s;
        ok = r.Read(&s.indexStart, 4) && r.Read(&s.indexCount, 4);
        mesh->subMeshes.push_back(s);
    }
    if (!ok) {
        Fail(error, "the data is cut short");
        return nullptr;
    }
    std::string why;
    if (!mesh->Validate(&why)) {
        Fail(error, why);
        return nullptr;
    }
    // Normals come first, because the tangents are built against them.
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    if (mesh->tangents.empty()) mesh->RecalculateTangents();
    return mesh;
}

// Reads v, vn, vt and f lines and skips the rest, so groups and material names are dropped and the
// mesh stays one part. A face can name only vertices declared above it, since its numbers are
// resolved against the lists read so far.
std::shared_ptr<Mesh> Mesh::ParseObj(const std::string& text, std::string* error) {
    std::vector<glm::vec3> vs, vns;
    std::vector<glm::vec2> vts;
    auto mesh = std::make_shared<Mesh>();
    std::map<std::tuple<int, int, int>, std::uint32_t> seen; // shares vertices that repeat a v/vt/vn triple
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool anyNormal = false, anyUv = false;
    // Turns a one-based or negative number into a zero-based index. With four entries, 4 and -1
    // both give 3, while 5 and -5 give -2, out of range. Zero gives -1, which stands for a part
    // that was left out.
    auto resolve = [](int idx, std::size_t count) -> int {
        if (idx > 0) return idx - 1 < static_cast<int>(count) ? idx - 1 : -2;
        if (idx < 0) return static_cast<int>(count) + idx >= 0 ? static_cast<int>(count) + idx : -2;
        return -1;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            glm::vec3 p;
            if (!(ls >> p.x >> p.y >> p.z)) {
                Fail(error, "line " + std::to_string(lineNo) + ": a position needs three numbers");
                return nullptr;
            }
            vs.push_back(p);
        } else if (tag == "vn") {
            glm::vec3 p;
            if (!(ls >> p.x >> p.y >> p.z)) {
                Fail(error, "line " + std::to_string(lineNo) + ": a normal needs three numbers");
                return nullptr;
            }
            vns.push_back(p);
        } else if (tag == "vt") {
            glm::vec2 p;
            if (!(ls >> p.x >> p.y)) {
                Fail(error, "line " + std::to_string(lineNo) + ": a texture coordinate needs two numbers");
                return nullptr;
            }
            vts.push_back(p);
        } else if (tag == "f") {
            std::vector<std::uint32_t> poly;
            std::string corner;
            while (ls >> corner) {
                int v = 0, t = 0, n = 0;
                char* end = nullptr;
                const char* s = corner.c_str();
                // A corner is v, v/vt, v//vn or v/vt/vn. In "1//3" the text after the first slash
                // is another slash, so t stays 0, end is moved onto that slash and n becomes 3.
                v = static_cast<int>(std::strtol(s, &end, 10));
                if (*end == '/') {
                    s = end + 1;
                    if (*s != '/')
                        t = static_cast<int>(std::strtol(s, &end, 10));
                    else
                        end = const_cast<char*>(s);
                    if (*end == '/') n = static_cast<int>(std::strtol(end + 1, &end, 10));
                }
                int vi = resolve(v, vs.size()), ti = resolve(t, vts.size()), ni = resolve(n, vns.size());
                // A missing uv or normal is allowed, but a position is required, so for it -1
                // fails as well as -2.
                if (vi < 0 || ti == -2 || ni == -2) {
                    Fail(error, "line " + std::to_string(lineNo) + ": a face names a missing vertex");
                    return nullptr;
                }
                // The key uses resolved indices, so "4" and "-1" can name the same vertex. A
                // position used with two different uvs or normals becomes two vertices.
                auto key = std::make_tuple(vi, ti, ni);
                auto it = seen.find(key);
                if (it == seen.end()) {
                    it = seen.emplace(key, static_cast<std::uint32_t>(mesh->positions.size())).first;
                    mesh->positions.push_back(vs[vi]);
                    mesh->uvs.push_back(ti >= 0 ? vts[ti] : glm::vec2(0));
                    mesh->normals.push_back(ni >= 0 ? vns[ni] : glm::vec3(0));
                    anyUv |= ti >= 0;
                    anyNormal |= ni >= 0;
                }
                poly.push_back(it->second);
            }
            if (poly.size() < 3) {
                Fail(error, "line " + std::to_string(lineNo) + ": a face needs three corners");
                return nullptr;
            }
            // Corners 0 to 4 give the triangles 0 1 2, 0 2 3 and 0 3 4. The fan fits convex
            // polygons.
            for (std::size_t i = 1; i + 1 < poly.size(); ++i) // a fan turns polygons into triangles
                mesh->indices.insert(mesh->indices.end(), {poly[0], poly[i], poly[i + 1]});
        }
    }
    if (mesh->indices.empty()) {
        Fail(error, "no faces");
        return nullptr;
    }
    // The loop pushed zeros to keep the arrays the same length. When no corner had a uv they carry
    // nothing, and clearing them lets RecalculateTangents take its path for meshes without uvs.
    if (!anyUv) mesh->uvs.clear();
    if (!anyNormal) mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

// Opened as binary because the same bytes may go to ParseBinary. The carriage returns this keeps
// in text files do no harm, as stream extraction skips them as white space. Any extension but a
// lower-case .obj is read as the binary format.
std::shared_ptr<Mesh> Mesh::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open " + file.filename().string());
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    auto mesh = file.extension() == ".obj" ? ParseObj(bytes, error) : ParseBinary(bytes, error);
    if (mesh) mesh->name = file.stem().string();
    return mesh;
}

// The lock is held while the file is read, so two threads asking for one path load it once, and
// other callers wait. The mesh is shared and not const: a change made by one holder shows for all
// of them.
std::shared_ptr<Mesh> Mesh::Load(const std::string& resourcePath) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    if (auto it = c.meshes.find(resourcePath); it != c.meshes.end()) return it->second;
    std::filesystem::path file = Resources::BakedFile(resourcePath, ".mesh");
    if (file.empty()) file = Resources::BakedFile(resourcePath, ".obj");
    std::shared_ptr<Mesh> mesh;
    std::string why = "no such mesh";
    if (!file.empty()) mesh = LoadFile(file, &why);
    // Replaces the file stem set by LoadFile with the full resource path.
    if (mesh)
        mesh->name = resourcePath;
    else
        Debug::LogWarning("Mesh \"" + resourcePath + "\" could not be loaded (" + why + ")");
    c.meshes[resourcePath] = mesh; // a failure is remembered too, so it is reported once
    return mesh;
}

// Meshes still held elsewhere stay alive, but the next Load of their path makes a separate one.
// Remembered failures are dropped too, so those paths are tried again.
void Mesh::ClearCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.meshes.clear();
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, {0, 0, 1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->RecalculateTangents();
    return m;
}

// Uses 24 vertices rather than 8, because each face needs its own normals and uvs at the corners.
std::shared_ptr<Mesh> Mesh::Cube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    // Each face: normal, and the axes that run along u and v.
    const glm::vec3 faces[6][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const auto& f : faces) {
        auto base = static_cast<std::uint32_t>(m->positions.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& uv : corners) {
            // On the +Z face, uv (1,0) gives (0.5, -0.5, 0.5). In every row the cross product of
            // the u and v axes is the normal, which makes the triangles counter-clockwise from
            // outside; a new row must keep this.
            m->positions.push_back(f[0] * 0.5f + f[1] * (uv.x - 0.5f) + f[2] * (uv.y - 0.5f));
            m->normals.push_back(f[0]);
            m->uvs.push_back(uv);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->RecalculateTangents();
    return m;
}

// Rings run from the bottom pole (v = 0) to the top. Fewer than 3 segments or 2 rings would
// enclose no volume, so both are raised to that.
std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    const float pi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings, phi = v * pi;
        // Runs one step past the last segment: the seam column is stored twice, with u = 0 and u =
        // 1, or the last strip would squeeze the whole texture backwards. The defaults give 25 *
        // 17 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments, theta = u * 2 * pi;
            glm::vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Each row holds segments + 1 vertices, so b lies directly above a. With 24 segments,
            // r = 1 and s = 2 give a = 27 and b = 52.
            auto a = static_cast<std::uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            m->indices.insert(m->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    m->RecalculateTangents();
    return m;
}

} // namespace engine
