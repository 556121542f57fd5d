#pragma once
#include "engine/core/Assets.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// A shader name plus named properties. Renderers share a material through std::shared_ptr, so a change to
// it shows on every renderer that holds it; a copy (Material(other)) is independent.
// The standard lit shader ("Standard") reads the texture slots "_MainTex", "_MetallicGlossMap", "_BumpMap"
// (only with the keyword "_NORMALMAP"), "_ParallaxMap", "_OcclusionMap", "_DetailMask" and
// "_DetailAlbedoMap", the colour "_Color", and the floats "_Metallic", "_Glossiness" and "_Parallax".
// Other shaders: "Unlit" (main texture times colour), "Sprite" and "Decal" (main texture projected).
class Material {
  public:
    explicit Material(std::string shader = "Standard", std::string name = "");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader;

    void SetTexture(const std::string& slot, const Texture& texture);
    Texture GetTexture(const std::string& slot) const; // empty when the slot is empty
    bool HasTexture(const std::string& slot) const;    // the slot holds a texture
    Texture mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Texture& texture) { SetTexture("_MainTex", texture); }
    const std::map<std::string, Texture>& textures() const { return textures_; }

    void SetInt(const std::string& property, int value);
    int GetInt(const std::string& property, int fallback = 0) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value);
    Color GetColor(const std::string& property, const Color& fallback = Color::white()) const;
    Color color() const { return GetColor("_Color"); }
    void SetColorMain(const Color& value) { SetColor("_Color", value); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::set<std::string>& keywords() const { return keywords_; }

  private:
    std::map<std::string, Texture> textures_;
    std::map<std::string, float> floats_; // ints are kept as floats, as shaders read them
    std::map<std::string, Color> colors_;
    std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
