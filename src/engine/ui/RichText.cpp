/*
 * Turns label markup into a flat list of styled text runs. Parse scans for '<', hands what stands
 * before the next '>' to State::Apply, and cuts a new run whenever a tag is accepted; text that
 * Apply refuses stays in the output as written. State holds what is open at that point as stacks
 * and depth counters, and Current folds them over the base style. ParseColor serves the colour tag
 * but stands on its own, and Strip joins the text of the parsed runs.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {
// Tags longer than this are not tags; it also keeps scanning of text full of '<' linear.
constexpr std::size_t kMaxTagLength = 48;
// Sizes from tags are clamped into this range, so <size=-500> over a size of 40 gives 1 instead of
// a negative size.
constexpr int kMinSize = 1, kMaxSize = 1000;

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};
// Colours are packed as 0xRRGGBBAA. Names must be written in lower case here, because ParseColor
// lowers its input and then compares exactly.
constexpr std::array<NamedColor, 25> kNamed{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},    {"pink", 0xffc0cbff},
    {"gold", 0xffd700ff},
}};

// The cast to unsigned char is required: std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Removes one matching pair of quotes and the blanks outside and inside it, so '" red "' becomes
// 'red'. Quotes that do not match are kept, which makes the later lookup or number check fail.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return Trim(s);
}

// Eight digits are the limit because they fill 32 bits. An empty string or any other character
// gives false.
bool ParseHexDigits(std::string_view hex, unsigned& out) {
    if (hex.empty() || hex.size() > 8) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), out, 16);
    return ec == std::errc() && p == hex.data() + hex.size();
}

// Reads an absolute, relative or percentage size. With a current size of 40, "24" gives 24, "+10"
// gives 50, "-10" gives 30 and "150%" gives 60. A sign together with a percentage is refused,
// since the sign is then left in place and fails the digit check.
bool ParseSize(std::string_view value, int current, int& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    bool percent = value.back() == '%';
    if (percent) value.remove_suffix(1);
    char sign = 0;
    if (!percent && (value.front() == '+' || value.front() == '-')) {
        sign = value.front();
        value.remove_prefix(1);
    }
    if (value.empty() || value.size() > 12) return false;
    // Only digits and dots get through, which keeps out forms from_chars would accept, such as
    // "1e5" or "inf". A value like "1.2.3" passes here but is refused below, because from_chars
    // stops before its end.
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    double number = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || p != value.data() + value.size() || !std::isfinite(number)) return false;
    double size = percent       ? current * number / 100.0
                  : sign == '+' ? current + number
                  : sign == '-' ? current - number
                                : number;
    out = static_cast<int>(std::lround(std::clamp(size, double(kMinSize), double(kMaxSize))));
    return true;
}

// The style at the current point of the text. It keeps a reference to the base style, which must
// therefore outlive it. Colour, size and alpha are stacks so that a closing tag brings back the
// value outside it; bold and italic need only a depth.
struct State {
    const RichText::Style& base;
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::vector<float> alphas;
    int boldDepth = 0;
    int italicDepth = 0;

    TextRun Current() const {
        TextRun run;
        run.color = colors.empty() ? base.color : colors.back();
        // An open alpha tag replaces the alpha of the colour, even when the colour tag was opened
        // inside it.
        if (!alphas.empty()) run.color.a = alphas.back();
        run.size = sizes.empty() ? base.size : sizes.back();
        run.bold = base.bold || boldDepth > 0;
        run.italic = base.italic || italicDepth > 0;
        return run;
    }

    // Applies a tag's inside (between '<' and '>'); false when it is not a tag we understand.
    bool Apply(std::string_view inside) {
        if (inside.empty()) return false;
        // A closing tag ends the innermost open tag of its own kind, without regard to other
        // kinds, so <b><i></b></i> is accepted. With nothing of that kind open it returns false
        // and the tag stays visible.
        if (inside.front() == '/') {
            std::string name = Lower(inside.substr(1));
            if (name == "b" && boldDepth > 0) return --boldDepth, true;
            if (name == "i" && italicDepth > 0) return --italicDepth, true;
            if (name == "color" && !colors.empty()) return colors.pop_back(), true;
            if (name == "size" && !sizes.empty()) return sizes.pop_back(), true;
            if (name == "alpha" && !alphas.empty()) return alphas.pop_back(), true;
            return false;
        }
        // The name is not trimmed, so "color =red" is not recognised, while blanks after the '='
        // are dropped by Unquote.
        std::size_t eq = inside.find('=');
        std::string name = Lower(inside.substr(0, eq));
        if (eq == std::string_view::npos) {
            if (name == "b") return ++boldDepth, true;
            if (name == "i") return ++italicDepth, true;
            return false;
        }
        std::string_view value = inside.substr(eq + 1);
        if (name == "color") {
            Color c;
            if (!RichText::ParseColor(value, c)) return false;
            colors.push_back(c);
            return true;
        }
        if (name == "size") {
            int size = 0;
            // Relative sizes build on the size in force here, so they compound when nested: from
            // 40, two nested <size=50%> tags give 20 and then 10.
            if (!ParseSize(value, Current().size, size)) return false;
            sizes.push_back(size);
            return true;
        }
        if (name == "alpha") {
            std::string_view v = Unquote(value);
            unsigned a = 0;
            // Exactly '#' and two hex digits: "#80" is 128, which makes an alpha of about 0.5.
            if (v.size() != 3 || v.front() != '#' || !ParseHexDigits(v.substr(1), a)) return false;
            alphas.push_back(a / 255.0f);
            return true;
        }
        return false;
    }
};

// Adds text to the last run when the style is the same, so "a<b></b>b" ends up as one run. Empty
// text adds nothing.
void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
            last.italic == style.italic) {
            last.text.append(text);
            return;
        }
    }
    TextRun run = style;
    run.text.assign(text);
    runs.push_back(std::move(run));
}
} // namespace

// Writes to out only on success, so a caller's colour survives a value that cannot be read.
bool RichText::ParseColor(std::string_view value, Color& out) {
    std::string v = Lower(Unquote(value));
    if (v.empty()) return false;
    if (v.front() == '#') {
        std::string_view hex = std::string_view(v).substr(1);
        unsigned n = 0;
        if (!ParseHexDigits(hex, n)) return false;
        // Widens one hex digit to a byte by doubling it, since 17 times 0xA is 0xAA. "#f80"
        // therefore becomes 0xff8800ff, with full alpha added.
        auto nibble = [&](int shift) { return ((n >> shift) & 15u) * 17u; };
        switch (hex.size()) {
        case 3:
            out = Color::FromHex(nibble(8) << 24 | nibble(4) << 16 | nibble(0) << 8 | 255u);
            return true;
        case 4:
            out = Color::FromHex(nibble(12) << 24 | nibble(8) << 16 | nibble(4) << 8 | nibble(0));
            return true;
        case 6:
            out = Color::FromHex(n << 8 | 255u);
            return true;
        case 8:
            out = Color::FromHex(n);
            return true;
        default:
            return false;
        }
    }
    for (const auto& named : kNamed)
        if (named.name == v) {
            out = Color::FromHex(named.rgba);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Style& base) {
    std::vector<TextRun> runs;
    State state{base};
    // Everything from literalStart up to i is plain text not yet put into a run.
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        bool withinReach = close != std::string_view::npos && close - i - 1 <= kMaxTagLength;
        std::string_view inside = withinReach ? text.substr(i + 1, close - i - 1) : std::string_view{};
        // A '<' inside the candidate means the first one was plain text.
        if (!withinReach || inside.find('<') != std::string_view::npos) {
            ++i;
            continue;
        }
        // Must be taken before Apply changes the state, because the waiting text was written under
        // the old style.
        TextRun before = state.Current();
        if (!state.Apply(inside)) {
            // Steps over the '<' alone and leaves literalStart where it is, so the refused tag
            // joins the surrounding text and a real tag after it is still found.
            ++i;
            continue;
        }
        Append(runs, before, text.substr(literalStart, i - literalStart));
        i = close + 1;
        literalStart = i;
    }
    // Adds the text after the last tag. Tags still open simply last to the end.
    Append(runs, state.Current(), text.substr(literalStart));
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // The default style will do, because the base style has no influence on which tags are
    // understood.
    for (const auto& run : Parse(text, Style{}))
        out += run.text;
    return out;
}

} // namespace engine
