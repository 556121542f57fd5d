#include "Png.h"

#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace baker {

namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> EncodePng(const Image& img) {
    // A middling level keeps the bake quick; the files are build products, not shipped art. Set once,
    // before any worker encodes.
    static const bool configured =
        (stbi_write_png_compression_level = 5, stbi_write_force_png_filter = 4, true);
    (void)configured;
    std::vector<uint8_t> rgba = img.ToRgba8();
    // Opaque pictures drop their alpha and grey ones their colour: smaller files, quicker to write.
    bool opaque = true, grey = true;
    for (size_t i = 0; i < rgba.size() && (opaque || grey); i += 4) {
        if (rgba[i + 3] != 255) opaque = false;
        if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) grey = false;
    }
    int channels = grey ? (opaque ? 1 : 2) : (opaque ? 3 : 4);
    std::vector<uint8_t> packed;
    if (channels == 4)
        packed = std::move(rgba);
    else {
        packed.reserve(rgba.size() / 4 * size_t(channels));
        for (size_t i = 0; i < rgba.size(); i += 4) {
            if (grey)
                packed.push_back(rgba[i]);
            else
                packed.insert(packed.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
            if (!opaque) packed.push_back(rgba[i + 3]);
        }
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(Append, &out, img.w, img.h, channels, packed.data(), img.w * channels);
    return out;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // Renaming over the old file means a reader never sees half a picture.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace baker
