// Makes the page's copy of the bake smaller, in place: the weapons' pictures at half their size and the
// sounds as one channel at half their rate, both of which the game's loaders take as they are.
//   pack-shrink picture FILE...   halves a PNG's width and height (files 64 pixels wide or less stay)
//   pack-shrink sound FILE...     writes a 16-bit WAV again as mono at half its rate (at least 16 kHz)
// Built and run by scripts/build-web on the build machine; the desktop bake is never touched.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
bool Picture(const char* file) {
    int w = 0, h = 0, n = 0;
    unsigned char* in = stbi_load(file, &w, &h, &n, 0);
    if (!in) {
        std::fprintf(stderr, "pack-shrink: %s is not a picture it can read, kept as it was\n", file);
        return false;
    }
    bool ok = true;
    if (w > 64 && h > 64) {
        std::vector<unsigned char> out(static_cast<std::size_t>(w / 2) * (h / 2) * n);
        ok = stbir_resize_uint8(in, w, h, 0, out.data(), w / 2, h / 2, 0, n) &&
             stbi_write_png(file, w / 2, h / 2, n, out.data(), w / 2 * n);
        if (!ok) std::fprintf(stderr, "pack-shrink: %s could not be written\n", file);
    }
    stbi_image_free(in);
    return ok;
}

std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool Sound(const char* file) {
    std::string b;
    {
        std::ifstream in(file, std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        std::fprintf(stderr, "pack-shrink: %s is not a WAV file, kept as it was\n", file);
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t data = 0, size = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t n = U32(b, at + 4);
        std::size_t body = at + 8, avail = std::min<std::size_t>(n, b.size() - body);
        if (b.compare(at, 4, "fmt ") == 0 && avail >= 16) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
        } else if (b.compare(at, 4, "data") == 0) {
            data = body;
            size = avail;
        }
        at = body + n + (n & 1);
    }
    // Only what the bake writes is shrunk; anything else plays as it was.
    if (format != 1 || bits != 16 || channels < 1 || !data || rate < 32000 || rate % 2) return true;
    std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
    std::string out;
    out.reserve(44 + frames + 2);
    std::size_t outFrames = (frames + 1) / 2;
    out += "RIFF";
    Put(out, static_cast<std::uint32_t>(36 + outFrames * 2), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate / 2, 4);
    Put(out, rate, 4); // bytes a second: half the rate, two bytes a sample
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, static_cast<std::uint32_t>(outFrames * 2), 4);
    // Each new sample is the mean of two frames of all channels, which also keeps what half the rate
    // cannot carry from folding back as noise.
    for (std::size_t f = 0; f < frames; f += 2) {
        std::size_t take = std::min<std::size_t>(2, frames - f);
        long sum = 0;
        for (std::size_t k = 0; k < take; ++k)
            for (int c = 0; c < channels; ++c) {
                std::int16_t s;
                std::memcpy(&s, b.data() + data + ((f + k) * channels + c) * 2, 2);
                sum += s;
            }
        Put(out,
            static_cast<std::uint16_t>(static_cast<std::int16_t>(sum / static_cast<long>(take * channels))),
            2);
    }
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!o) std::fprintf(stderr, "pack-shrink: %s could not be written\n", file);
    return static_cast<bool>(o);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "picture") != 0 && std::strcmp(argv[1], "sound") != 0)) {
        std::fprintf(stderr, "usage: pack-shrink picture|sound FILE...\n");
        return 2;
    }
    bool picture = std::strcmp(argv[1], "picture") == 0, ok = true;
    for (int i = 2; i < argc; ++i)
        ok = (picture ? Picture(argv[i]) : Sound(argv[i])) && ok;
    return ok ? 0 : 1;
}
