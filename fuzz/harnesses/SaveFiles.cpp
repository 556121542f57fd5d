// The reader of save files and backup indexes never reads past its input, and what it accepts it writes back
// to the same records.
#include "../Harness.h"

#include "game/storage/SaveFile.h"

#include <bit>
#include <cstdint>

namespace fuzz {

// Tries the same bytes as a save file, as a bare header and as a backup index, each on its own, so
// input refused by one reader still reaches the others.
void SaveFiles(std::string_view input) {
    save_file::Contents contents;
    std::string error;
    if (save_file::Read(input, contents, error)) {
        save_file::Contents again;
        std::string againError;
        Check(save_file::Read(save_file::Write(contents), again, againError),
              "a file written from what was read does not read: " + againError);
        Check(again.prefs.size() == contents.prefs.size() && again.tables.size() == contents.tables.size(),
              "a file written from what was read holds other records");
        // Floats compare by their bits, so a NaN read comes back as the same NaN.
        auto same = [](const engine::PlayerPrefs::Value& a, const engine::PlayerPrefs::Value& b) {
            // Comparing bits also tells 0.0 from -0.0, which == would treat as equal.
            if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b))
                return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
                       std::bit_cast<std::uint32_t>(std::get<float>(b));
            // Values of different types compare unequal here, so a number that comes back as
            // another type is reported.
            return a == b;
        };
        // Both bounds are needed: after a size mismatch a handler may return, and the loop must
        // stay inside the shorter list.
        for (std::size_t i = 0; i < again.prefs.size() && i < contents.prefs.size(); ++i)
            Check(again.prefs[i].key == contents.prefs[i].key &&
                      same(again.prefs[i].value, contents.prefs[i].value),
                  "the preference \"" + contents.prefs[i].key + "\" comes back otherwise");
    } else {
        Check(!error.empty(), "a refused file gives no reason");
    }
    save_file::Header header;
    std::string headerError;
    // The result is ignored, as either answer is allowed; the call only has to survive any input.
    save_file::ReadHeader(input, header, headerError);
    save_file::Index index;
    std::string indexError;
    if (save_file::ReadIndex(input, index, indexError)) {
        std::size_t total = 0;
        // Parts of 300 and 200 bytes, for example, are accepted only with a wholeSize of 500.
        for (const save_file::PartRef& p : index.parts)
            total += p.size;
        Check(total == index.wholeSize, "an index whose parts do not make up its whole is taken");
        save_file::Index again;
        std::string againError;
        // The && chain looks at again only once the rewritten index has been read successfully.
        Check(save_file::ReadIndex(save_file::WriteIndex(index), again, againError) &&
                  again.parts.size() == index.parts.size() && again.wholeHash == index.wholeHash,
              "an index written from what was read does not read the same: " + againError);
    }
}

} // namespace fuzz
