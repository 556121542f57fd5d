/*
 * Turns the catalogue into a list of drawing jobs and runs them on several threads. Listing is
 * single-threaded: each record's paths are checked and claimed, and records with the same key join
 * one job. The workers then take jobs by index, draw, encode to PNG and write one file per named
 * path. The job closures refer to the catalogue, so it has to outlive them. Bad paths end up as
 * warnings and failed drawings or writes as errors, and neither stops the rest of the bake.
 */
#include "SpriteBake.h"

#include "Catalogue.h"
#include "Containers.h"
#include "Emblems.h"
#include "Icons.h"
#include "Materials.h"
#include "Png.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace baker {

bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/') return false;
    for (char ch : path) {
        // Explicit ranges keep the test independent of the locale. Backslashes and colons fail it,
        // so Windows separators and drive letters are turned down too.
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                     ch == '_' || ch == '-' || ch == '.' || ch == '/' || ch == ' ';
        if (!plain) return false;
    }
    size_t start = 0;
    // Checks the path part by part: "a/../b" fails on its second part, and "a//b" on the empty
    // part between the slashes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

namespace {

// One drawing, written to every path that names it: records that look the same (a skin and its StatTrak
// twin) share a key and so a single drawing.
struct Job {
    std::string key;
    std::function<std::vector<Image>()> render;
    std::vector<std::vector<std::string>> targets; // per record, one path per rendered image ("" = not named)
};

// Collects the jobs and remembers which paths are taken. Callers pass a path through Claim first
// and hand the result to Add. The warnings vector is held by reference and must outlive the list.
class JobList {
  public:
    explicit JobList(std::vector<std::string>& warnings) : warnings_(warnings) {}

    // Paths are checked and claimed in catalogue order, so the first record naming a path draws it.
    std::string Claim(const std::string& path, const std::string& owner) {
        if (path.empty()) return {};
        if (!IsSafeResourcePath(path)) {
            warnings_.push_back(owner + ": picture path \"" + path +
                                "\" is not a plain relative path; skipped");
            return {};
        }
        // A path that is already taken comes back empty with no warning, and the callers treat it
        // like a path that was not named.
        if (!claimed_.insert(path).second) return {};
        return path;
    }

    void Add(const std::string& key, std::function<std::vector<Image>()> render,
             std::vector<std::string> paths) {
        if (std::all_of(paths.begin(), paths.end(), [](const std::string& p) { return p.empty(); })) return;
        auto it = index_.find(key);
        if (it != index_.end()) {
            // The first record's render is kept and this one is dropped, so a key has to hold
            // everything that changes the drawing.
            jobs_[it->second].targets.push_back(std::move(paths));
            return;
        }
        // Read before the push, the size is the index the new job is about to get.
        index_[key] = jobs_.size();
        jobs_.push_back({key, std::move(render), {std::move(paths)}});
    }

    std::vector<Job>& jobs() { return jobs_; }

  private:
    std::vector<std::string>& warnings_;
    std::set<std::string> claimed_;
    std::map<std::string, size_t> index_;
    std::vector<Job> jobs_;
};

std::string Describe(const WeaponRecord& w) {
    return "weapon " + std::to_string(w.id) + " (" + w.weaponName + ")";
}

void AddWeaponJobs(const Catalogue& c, const WeaponRecord& w, JobList& list) {
    const RarityRecord* tier = c.TierOf(w);
    std::string look =
        Family(w) + "|" + ModelName(w) + "|" + w.weaponName + "|" + (tier ? tier->chanceId : "-");
    // Fragments add their id, so two fragments with different ids get separate drawings even when
    // the rest of the look matches.
    if (w.isFragment) look += "|" + std::to_string(w.id);
    std::vector<std::string> mapFields, mapPaths;
    std::vector<MapKind> kinds;
    // The three sprite fields each make a job at once. Material maps are gathered instead, because
    // one MaterialMaps call draws them together; mapFields, mapPaths and kinds grow in step, so
    // index n means the same map in all three.
    for (const auto& [field, path] : w.assets) {
        std::string claimed = list.Claim(path, Describe(w));
        if (claimed.empty()) continue;
        MapKind kind;
        if (field == "sprite")
            list.Add("icon|" + look, [&c, &w] { return std::vector<Image>{ItemPicture(c, w)}; }, {claimed});
        else if (field == "previewSprite")
            list.Add("preview|" + look, [&c, &w] { return std::vector<Image>{PreviewPicture(c, w)}; },
                     {claimed});
        else if (field == "rankPreviewSprite")
            list.Add("rank|" + look, [&c, &w] { return std::vector<Image>{RankPicture(c, w)}; }, {claimed});
        else if (MapKindOfField(field, kind)) {
            mapFields.push_back(field);
            mapPaths.push_back(claimed);
            kinds.push_back(kind);
        }
    }
    if (kinds.empty()) return;
    std::string key = "maps|" + look;
    // Targets are matched to images by position. A record naming two maps must not share a job
    // with one naming a single map, so the field names are part of the key.
    for (const std::string& f : mapFields)
        key += "|" + f;
    // kinds is a local and is captured by value, while c and w belong to the catalogue and are
    // captured by reference.
    list.Add(
        key, [&c, &w, kinds] { return MaterialMaps(c, w, kinds); }, mapPaths);
}

// The order of the loops decides who gets a contested path: weapons come first, then rarities,
// cases, boxes, gifts and collections.
std::vector<Job> ListJobs(const Catalogue& c, std::vector<std::string>& warnings) {
    JobList list(warnings);
    for (const WeaponRecord& w : c.weapons)
        AddWeaponJobs(c, w, list);
    for (const RarityRecord& r : c.rarities)
        for (const auto& [field, path] : r.assets) {
            std::string claimed = list.Claim(path, "rarity " + r.chanceId);
            if (claimed.empty()) continue;
            if (field == "gradientSprite")
                list.Add("grad|" + r.chanceId, [&r] { return std::vector<Image>{RarityGradient(r)}; },
                         {claimed});
            else
                list.Add("band|" + r.chanceId, [&r] { return std::vector<Image>{RarityBand(r)}; }, {claimed});
        }
    for (const CaseRecord& k : c.cases)
        for (const auto& [field, path] : k.assets) {
            std::string claimed = list.Claim(path, "case " + k.caseId);
            if (!claimed.empty())
                list.Add("case|" + k.caseId + "|" + k.caseName + "|" + k.collectionId,
                         [&c, &k] { return std::vector<Image>{CasePicture(c, k)}; }, {claimed});
        }
    for (const BoxRecord& b : c.boxes)
        for (const auto& [field, path] : b.assets) {
            std::string claimed = list.Claim(path, "box " + b.boxId);
            if (!claimed.empty())
                list.Add("box|" + b.boxId + "|" + b.boxName + "|" + b.collectionId,
                         [&c, &b] { return std::vector<Image>{BoxPicture(c, b)}; }, {claimed});
        }
    for (size_t i = 0; i < c.gifts.size(); ++i) {
        const GiftRecord& g = c.gifts[i];
        for (const auto& [field, path] : g.assets) {
            std::string claimed = list.Claim(path, "gift " + std::to_string(i));
            if (!claimed.empty())
                list.Add("gift|" + std::to_string(i),
                         [&c, &g] { return std::vector<Image>{GiftPicture(c, g)}; }, {claimed});
        }
    }
    for (const CollectionRecord& k : c.collections)
        for (const auto& [field, path] : k.assets) {
            std::string claimed = list.Claim(path, "collection " + k.collectionId);
            if (claimed.empty()) continue;
            if (field == "collectionLogoSprite")
                list.Add("logo|" + k.collectionId + "|" + k.collectionName,
                         [&c, &k] { return std::vector<Image>{CollectionLogo(c, k)}; }, {claimed});
            else
                list.Add("bg|" + k.collectionId + "|" + k.collectionName,
                         [&c, &k] { return std::vector<Image>{CollectionBackground(c, k)}; }, {claimed});
        }
    // jobs() returns a reference, so without the move the whole vector would be copied just before
    // the list is destroyed.
    return std::move(list.jobs());
}

} // namespace

BakeResult BakeSprites(const BakeOptions& options) {
    BakeResult result;
    Catalogue catalogue = LoadCatalogue(options.database, result.warnings);
    std::vector<Job> jobs = ListJobs(catalogue, result.warnings);
    std::atomic<size_t> next{0}, files{0};
    std::mutex errorsLock;
    auto work = [&] {
        // The atomic next++ gives each index to one worker, so the jobs need no lock. Each worker
        // stops at its first index past the end.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            std::vector<std::string> errors;
            // An exception leaving a thread's function would end the program. Caught here it costs
            // the rest of this job, and files already written for it still count.
            try {
                std::vector<Image> images = job.render();
                for (size_t n = 0; n < images.size(); ++n) {
                    // Encoded once per image, then the same bytes go to each path that shares the
                    // drawing.
                    std::vector<uint8_t> png = EncodePng(images[n]);
                    for (const auto& target : job.targets) {
                        if (n >= target.size() || target[n].empty()) continue;
                        std::string error;
                        if (WriteFile(options.out / (target[n] + ".png"), png, error))
                            ++files;
                        else
                            errors.push_back(error);
                    }
                }
            } catch (const std::exception& e) {
                errors.push_back("cannot draw " + job.key + ": " + e.what());
            }
            // Errors are gathered per job first, so the lock is taken at most once per job, and
            // not at all when it went well.
            if (!errors.empty()) {
                std::lock_guard<std::mutex> lock(errorsLock);
                result.errors.insert(result.errors.end(), errors.begin(), errors.end());
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    unsigned count =
        options.threads > 0 ? unsigned(options.threads) : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than jobs, but at least one: 3 jobs on 16 hardware threads give a count of
    // 3, which is two started threads plus the calling one.
    count = std::min<unsigned>(count, unsigned(std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < count; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers)
        t.join();
    // Threads finish in varying order; sorting gives the same failures the same order on each run.
    // It has to wait for the joins, as do the totals below.
    std::sort(result.errors.begin(), result.errors.end());
    result.files = files;
    // Counts jobs, so a set of material maps drawn together counts once, and a failed drawing is
    // counted too.
    result.pictures = jobs.size();
    return result;
}

} // namespace baker
