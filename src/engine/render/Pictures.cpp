/*
 * Turns resource paths into shared decoded pictures, kept in one process-wide cache behind a
 * mutex. A lookup is served from the cache or decoded on the spot, and a failed read is cached as
 * a checker, so it is not tried again until the cache is cleared or a picture is registered there.
 * Pictures can also be decoded early, either by a blocking parallel batch or by a background
 * worker that first marks its paths as in flight. Lookups and workers settle through those marks
 * who decodes a path. A cap limits how many early pictures stay cached unused, and two lists tell
 * a renderer what arrived and what was dropped.
 */
#include "engine/render/Pictures.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {
// The first mutex guards everything except the thread list, which has its own. No function holds
// both at once, and this matters: a join under threadsMutex waits for a worker that needs the
// first mutex to finish.
struct Store {
    std::mutex mutex;
    std::condition_variable decoded; // a picture being prefetched is done
    // Holds the placeholder for paths that failed. Erasing an entry frees the pixels only once no
    // caller still shares them.
    std::unordered_map<std::string, std::shared_ptr<const Bitmap>> cache;
    std::unordered_set<std::string> registered;
    std::unordered_set<std::string> reported;
    // Queued for a prefetch, with whether its decoding has begun; a Get takes over one that has not.
    std::unordered_map<std::string, bool> inFlight;
    std::vector<std::string> prefetched;    // decoded by a prefetch, not yet taken by a renderer
    // May still list paths that have left the unused set; that set decides, and stale entries here
    // are skipped or swept out later.
    std::deque<std::string> unusedOrder;    // decoded by a prefetch, oldest first (some used since)
    std::unordered_set<std::string> unused; // decoded by a prefetch and not asked for since
    std::vector<std::string> dropped;       // decoded by a prefetch and dropped unused
    // The prefetch threads, each with whether it is done; joined, never left running as the game ends.
    std::mutex threadsMutex;
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> threads;
    std::uint64_t generation = 1;
    std::uint64_t cleared = 0; // counts Clear calls, so a prefetch started before one is thrown away
    bool lookAhead = false;
};
// Never destroyed: a prefetch may still be decoding on its own thread while the process ends.
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}
} // namespace

// Built once, on first call, and shared by every failed path.
std::shared_ptr<const Bitmap> Pictures::Placeholder() {
    static std::shared_ptr<const Bitmap> checker = [] {
        Bitmap img;
        img.width = img.height = 16;
        img.placeholder = true;
        img.rgba.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Squares of 4 pixels: at x=5, y=2 the sum is 1+0=1, which is odd, so the pixel is
                // black.
                bool on = ((x / 4) + (y / 4)) % 2 == 0;
                std::uint8_t* p = &img.rgba[(y * 16 + x) * 4];
                p[0] = on ? 255 : 0;
                p[1] = 0;
                p[2] = on ? 255 : 0;
                p[3] = 255;
            }
        return std::make_shared<const Bitmap>(std::move(img));
    }();
    return checker;
}

// Leaves out untouched on failure; error is written only then, and only when given.
bool Pictures::ReadPng(const std::filesystem::path& file, Bitmap& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand any PNG to RGBA, whatever channel count it reports in n, so the
    // buffer is always w*h*4 bytes.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    out.width = w;
    out.height = h;
    // The cast comes first so that the product is computed as size_t and not as int.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    out.placeholder = false;
    stbi_image_free(data);
    return true;
}

// Refuses an empty image or too short a buffer: 2x2 pixels need at least 16 bytes, written as rows
// of 8.
bool Pictures::WritePng(const std::filesystem::path& file, const Bitmap& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return false;
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

// Keeps the mutex while it reads and decodes, so two callers never decode the same path at once,
// but other users of the store wait meanwhile.
std::shared_ptr<const Bitmap> Pictures::Get(const std::string& resourcePath) {
    Store& s = TheStore();
    std::unique_lock lock(s.mutex);
    if (auto queued = s.inFlight.find(resourcePath); queued != s.inFlight.end() && !queued->second)
        s.inFlight.erase(queued); // not begun: decoded here, and the prefetch passes it by
    // Waits only if a worker has begun this path. The wait releases the mutex so the worker can
    // store its result, and the condition is checked again because every finished picture wakes
    // all waiters.
    s.decoded.wait(lock, [&] { return !s.inFlight.contains(resourcePath); });
    if (auto it = s.cache.find(resourcePath); it != s.cache.end()) {
        s.unused.erase(resourcePath);
        return it->second;
    }
    std::shared_ptr<const Bitmap> result;
    std::filesystem::path file =
        resourcePath.empty() ? std::filesystem::path{} : Resources::BakedFile(resourcePath, ".png");
    std::string why = "no such picture";
    Bitmap img;
    if (!file.empty() && ReadPng(file, img, &why)) {
        result = std::make_shared<const Bitmap>(std::move(img));
    } else {
        if (s.reported.insert(resourcePath).second)
            Debug::LogWarning("Picture \"" + resourcePath + "\" could not be loaded (" + why +
                              "); drawing a placeholder");
        result = Placeholder();
    }
    s.cache[resourcePath] = result;
    return result;
}

void Pictures::Preload(const std::vector<std::string>& resourcePaths) {
    Store& s = TheStore();
    std::vector<std::pair<std::string, std::filesystem::path>> todo;
    {
        std::lock_guard lock(s.mutex);
        for (const std::string& path : resourcePaths)
            if (!path.empty() && !s.cache.count(path) && !s.inFlight.contains(path) &&
                std::none_of(todo.begin(), todo.end(), [&](const auto& t) { return t.first == path; }))
                todo.emplace_back(path, std::filesystem::path{});
    }
    if (todo.size() < 2) return; // one picture is decoded by Get as well as here
    for (auto& [path, file] : todo)
        file = Resources::BakedFile(path, ".png");
    std::vector<Bitmap> decoded(todo.size());
    // Chars and not vector<bool>, whose packed bits would make parallel writes to neighbouring
    // entries a data race.
    std::vector<char> ok(todo.size(), 0);
    // hardware_concurrency may return 0 when unknown, hence the lower bound of 1.
    Threads::ForEach(
        todo.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 6u),
        [&](std::size_t i) { ok[i] = !todo[i].second.empty() && ReadPng(todo[i].second, decoded[i]); });
    // Pictures that failed are left to Get, which logs why on the caller's thread.
    std::lock_guard lock(s.mutex);
    // The cache is checked again because the mutex was free during decoding; a picture stored
    // meanwhile wins.
    for (std::size_t i = 0; i < todo.size(); ++i)
        if (ok[i] && !s.cache.count(todo[i].first))
            s.cache[todo[i].first] = std::make_shared<const Bitmap>(std::move(decoded[i]));
}

void Pictures::SetLookAhead(bool on) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.lookAhead = on;
}

void Pictures::Prefetch(const std::vector<std::string>& resourcePaths) {
    if (!Threads::available()) return;
    Store& s = TheStore();
    auto todo = std::make_shared<std::vector<std::string>>();
    std::uint64_t cleared = 0;
    {
        std::lock_guard lock(s.mutex);
        if (!s.lookAhead) return;
        // emplace fails for a path already in flight, so duplicates within the list or across
        // calls are queued once.
        for (const std::string& path : resourcePaths)
            if (!path.empty() && !s.cache.contains(path) && s.inFlight.emplace(path, false).second)
                todo->push_back(path);
        if (todo->empty()) return;
        cleared = s.cleared;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([todo, cleared, done] {
        Store& st = TheStore();
        for (const std::string& path : *todo) {
            {
                std::lock_guard lock(st.mutex);
                auto queued = st.inFlight.find(path);
                if (queued == st.inFlight.end() || queued->second) continue; // taken over by a Get
                // From here on a Get waits for this worker instead of taking the path over.
                queued->second = true;
            }
            Bitmap img;
            std::filesystem::path file = Resources::BakedFile(path, ".png");
            // A picture that fails is left to Get, which logs why on the caller's thread.
            bool ok = !file.empty() && ReadPng(file, img);
            std::lock_guard lock(st.mutex);
            // Removed on failure too, otherwise a waiting Get would never wake.
            st.inFlight.erase(path);
            if (ok && st.cleared == cleared && !st.cache.contains(path)) {
                st.cache[path] = std::make_shared<const Bitmap>(std::move(img));
                st.prefetched.push_back(path);
                // Bounds the list when nobody collects it: with kMaxUnused at 64, the 257th entry
                // pushes out the oldest.
                if (st.prefetched.size() > 4 * kMaxUnused) st.prefetched.erase(st.prefetched.begin());
                st.unused.insert(path);
                st.unusedOrder.push_back(path);
                // What was decoded ahead and never shown goes first, so looking ahead never grows without
                // end.
                while (st.unused.size() > kMaxUnused && !st.unusedOrder.empty()) {
                    std::string oldest = std::move(st.unusedOrder.front());
                    st.unusedOrder.pop_front();
                    if (st.unused.erase(oldest) == 0) continue; // used since
                    st.cache.erase(oldest);
                    // A renderer must not be told to upload a picture that is no longer cached.
                    std::erase(st.prefetched, oldest);
                    st.dropped.push_back(std::move(oldest));
                }
                // The loop above pops only when too many are unused, so entries for used pictures
                // pile up; past 256 this keeps just the paths still unused.
                if (st.unusedOrder.size() > 4 * kMaxUnused)
                    std::erase_if(st.unusedOrder,
                                  [&](const std::string& p) { return !st.unused.contains(p); });
            }
            st.decoded.notify_all();
        }
        std::lock_guard lock(st.mutex);
        st.decoded.notify_all();
        // Set as the last step, so a join made after seeing it hardly blocks.
        done->store(true);
    });
    std::lock_guard lock(s.threadsMutex);
    for (auto& [thread, finished] : s.threads)
        if (finished->load()) thread.join();
    // Joined threads are no longer joinable, which marks them for removal; destroying a joinable
    // std::thread would terminate the process.
    std::erase_if(s.threads, [](const auto& t) { return !t.first.joinable(); });
    s.threads.emplace_back(std::move(worker), std::move(done));
}

std::vector<std::string> Pictures::TakePrefetched() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.prefetched, {});
}

std::vector<std::string> Pictures::TakeDropped() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.dropped, {});
}

// Does not wait for a picture in flight, and can return the placeholder if an earlier Get failed.
std::shared_ptr<const Bitmap> Pictures::Peek(const std::string& resourcePath) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(resourcePath);
    return it != s.cache.end() ? it->second : nullptr;
}

void Pictures::MarkUsed(const std::string& resourcePath) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.unused.erase(resourcePath);
}

// Takes the list out under the lock and joins outside it, so a Prefetch on another thread is not
// held up; threads added later are not waited for.
void Pictures::WaitForPrefetch() {
    Store& s = TheStore();
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> threads;
    {
        std::lock_guard lock(s.threadsMutex);
        threads = std::move(s.threads);
        s.threads.clear();
    }
    for (auto& [thread, finished] : threads)
        thread.join();
}

bool Pictures::Exists(const std::string& resourcePath) {
    Store& s = TheStore();
    {
        std::lock_guard lock(s.mutex);
        if (s.registered.count(resourcePath)) return true;
    }
    return !resourcePath.empty() && !Resources::BakedFile(resourcePath, ".png").empty();
}

// Replaces the cache entry only; holders of the earlier bitmap keep it until they see the new
// generation and ask again. The buffer must be exactly width*height*4 bytes.
void Pictures::Register(const std::string& resourcePath, Bitmap image) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Debug::LogError("Picture \"" + resourcePath + "\" has inconsistent pixel data; not registered");
        return;
    }
    s.cache[resourcePath] = std::make_shared<const Bitmap>(std::move(image));
    s.registered.insert(resourcePath);
    ++s.generation;
}

std::uint64_t Pictures::generation() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

// Leaves the in-flight marks alone, since workers remove their own. A worker that finishes
// afterwards finds a different cleared count and discards its picture, and a Get waiting for it
// then decodes the file itself.
void Pictures::Clear() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.registered.clear();
    s.reported.clear();
    s.prefetched.clear();
    s.unused.clear();
    s.unusedOrder.clear();
    s.dropped.clear();
    ++s.cleared;
    ++s.generation;
}

} // namespace engine
