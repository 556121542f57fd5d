/*
 * Holds a material's textures, numbers, colours and keywords in separate tables looked up by name.
 * Reading a missing entry never adds it: getters answer the caller's fallback or an empty texture.
 * Integers and floats share one table, so a property set as one kind can be read as the other and
 * the last write wins.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

// Setting an empty texture removes the slot, so HasTexture then answers false.
void Material::SetTexture(const std::string& slot, const Texture& texture) {
    if (texture)
        textures_[slot] = texture;
    else
        textures_.erase(slot);
}

Texture Material::GetTexture(const std::string& slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? Texture{} : it->second;
}

bool Material::HasTexture(const std::string& slot) const {
    return textures_.count(slot) != 0;
}

// Stored as a float, so large values lose precision: 16777217 reads back as 16777216.
void Material::SetInt(const std::string& property, int value) {
    floats_[property] = static_cast<float>(value);
}
// The cast drops the fraction, so a stored 2.7 reads as 2.
int Material::GetInt(const std::string& property, int fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : static_cast<int>(it->second);
}
void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
}
float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}
bool Material::HasFloat(const std::string& property) const {
    return floats_.count(property) != 0;
}
void Material::SetColor(const std::string& property, const Color& value) {
    colors_[property] = value;
}
Color Material::GetColor(const std::string& property, const Color& fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

// Keywords aren't counted: one disable undoes any number of enables.
void Material::EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
}
void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
}
bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return keywords_.count(keyword) != 0;
}

} // namespace engine
