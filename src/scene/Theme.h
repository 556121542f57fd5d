#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/common/Locale.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The game's look: a dark, polished mobile style. Colours, sizes, chrome sprites and the common builders
// every screen uses, so that all panels share one look.
namespace theme {

// Colours.
// Behind every panel; the panel background sprite is a light map that this colour tints.
inline const engine::Color kBackground = engine::Color::FromHex(0x18203aff);
inline const engine::Color kSurface = engine::Color::FromHex(0x171d2eff); // cards, bars
inline const engine::Color kSurfaceRaised = engine::Color::FromHex(0x222a40ff);
inline const engine::Color kOutline = engine::Color::FromHex(0x323c58ff);
inline const engine::Color kAccent = engine::Color::FromHex(0xf5a524ff); // gold: primary actions, coins
inline const engine::Color kAccentDark = engine::Color::FromHex(0xb8741aff);
inline const engine::Color kBlue = engine::Color::FromHex(0x3b8cffff); // secondary actions
inline const engine::Color kText = engine::Color::FromHex(0xf1f3f9ff);
inline const engine::Color kTextDim = engine::Color::FromHex(0x98a2bbff);
inline const engine::Color kTextOnAccent = engine::Color::FromHex(0x1a1206ff);
inline const engine::Color kDanger = engine::Color::FromHex(0xe5484dff);
inline const engine::Color kSuccess = engine::Color::FromHex(0x3dd68cff);
inline const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.72f}; // behind overlays

// Font sizes, canvas pixels.
inline constexpr int kTitleSize = 64;
inline constexpr int kHeadingSize = 52;
inline constexpr int kBodySize = 40;
inline constexpr int kSmallSize = 32;
inline constexpr int kButtonSize = 44;

// Sizes, canvas pixels.
inline constexpr float kTopBarHeight = 170.0f;
inline constexpr float kButtonHeight = 140.0f;
inline constexpr float kIconButtonSize = 120.0f;
inline constexpr float kMargin = 40.0f;

// UI chrome sprites (baked).
namespace sprites {
inline const engine::Sprite kPanelBackground = engine::SpriteAt("Sprites/UI/panelBackground");
inline const engine::Sprite kTopBar = engine::SpriteAt("Sprites/UI/topBar");
inline const engine::Sprite kCard = engine::SpriteAt("Sprites/UI/card");
inline const engine::Sprite kButtonPrimary = engine::SpriteAt("Sprites/UI/buttonPrimary");
inline const engine::Sprite kButtonSecondary = engine::SpriteAt("Sprites/UI/buttonSecondary");
inline const engine::Sprite kButtonDark = engine::SpriteAt("Sprites/UI/buttonDark");
inline const engine::Sprite kRoundButton = engine::SpriteAt("Sprites/UI/roundButton");
inline const engine::Sprite kIconBack = engine::SpriteAt("Sprites/UI/iconBack");
inline const engine::Sprite kIconClose = engine::SpriteAt("Sprites/UI/iconClose");
inline const engine::Sprite kIconSettings = engine::SpriteAt("Sprites/UI/iconSettings");
inline const engine::Sprite kIconCoins = engine::SpriteAt("Sprites/UI/iconCoins");
// Whole round toggles: lit with the symbol when on, grey and struck through when off.
inline const engine::Sprite kIconSoundOn = engine::SpriteAt("Sprites/UI/iconSoundOn");
inline const engine::Sprite kIconSoundOff = engine::SpriteAt("Sprites/UI/iconSoundOff");
inline const engine::Sprite kIconMusicOn = engine::SpriteAt("Sprites/UI/iconMusicOn");
inline const engine::Sprite kIconMusicOff = engine::SpriteAt("Sprites/UI/iconMusicOff");
inline const engine::Sprite kIconGift = engine::SpriteAt("Sprites/UI/iconGift");
inline const engine::Sprite kIconShield = engine::SpriteAt("Sprites/UI/iconShield");
inline const engine::Sprite kIconLanguage = engine::SpriteAt("Sprites/UI/iconLanguage");
inline const engine::Sprite kFlagEnglish = engine::SpriteAt("Sprites/UI/flagEnglish");
inline const engine::Sprite kFlagRussian = engine::SpriteAt("Sprites/UI/flagRussian");
inline const engine::Sprite kFlagUkrainian = engine::SpriteAt("Sprites/UI/flagUkrainian");
inline const engine::Sprite kSelectedRing = engine::SpriteAt("Sprites/UI/selectedRing");
// The bottom tabs' symbols.
inline const engine::Sprite kTabShop = engine::SpriteAt("Sprites/UI/tabShop");
inline const engine::Sprite kTabMarket = engine::SpriteAt("Sprites/UI/tabMarket");
inline const engine::Sprite kTabPass = engine::SpriteAt("Sprites/UI/tabPass");
inline const engine::Sprite kTabProfile = engine::SpriteAt("Sprites/UI/tabProfile");
inline const engine::Sprite kTabCodes = engine::SpriteAt("Sprites/UI/tabCodes");
inline const engine::Sprite kTabAd = engine::SpriteAt("Sprites/UI/tabAd");
} // namespace sprites

// A full-screen panel under the canvas: background, a top bar with a "Title" label. Returned active.
// The screen gives the title its text with Localize(theme::PanelTitle(panel), "key").
engine::GameObject* MakePanel(engine::GameObject* canvas, const std::string& name,
                              const std::string& title = "");
// The panel's title label (the one MakePanel made), or null.
engine::Text* PanelTitle(engine::GameObject* panel);
// Keeps the title clear of what its top bar holds at either side: `left` and `right` pixels from the edges.
void KeepTitleBetween(engine::GameObject* panel, float left, float right);
// How far from the right edge the coin balance of a top bar reaches, with a gap before the title.
inline constexpr float kCoinBoxReach = kMargin + 300.0f + 16.0f;

// A card: the raised, rounded surface that groups a panel's rows. The caller places it (layout::Column,
// layout::Pin) and fills it.
engine::Image* MakeCard(engine::GameObject* parent, const std::string& name);

// A full-screen overlay: a dimmer that catches every tap and a centred card "Window" of the given size.
// Returns the overlay root; the card is overlay->Find("Window").
engine::GameObject* MakeOverlay(engine::GameObject* canvas, const std::string& name, float width,
                                float height);

// Buttons: a wide gold action, a wide blue one, a dark one, and a round icon button. Labels are "Text".
// A screen gives the label its text with Localize(button, "key").
engine::Button* MakePrimaryButton(engine::GameObject* parent, const std::string& name,
                                  const std::string& text = "");
engine::Button* MakeSecondaryButton(engine::GameObject* parent, const std::string& name,
                                    const std::string& text = "");
engine::Button* MakeDarkButton(engine::GameObject* parent, const std::string& name,
                               const std::string& text = "");
engine::Button* MakeIconButton(engine::GameObject* parent, const std::string& name,
                               const engine::Sprite& icon, float size = kIconButtonSize);
// The round back arrow at the left of a panel's top bar, named "BackButton".
engine::Button* MakeBackButton(engine::GameObject* panel);

// Makes a button that shows a rewarded ad wait for one: while none is loaded it takes no taps and a label
// "Loading" beside its caption (the label "Text" of a themed button, or the one given) says "Ad loading…".
// The wait lives on the caption's parent: a caption under an object shown only on some tiles gates only
// those.
void WaitForRewardedAd(engine::Button* button, engine::Text* caption = nullptr);

// A centred label, in the theme's font colour unless another is given.
engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                        int fontSize = kBodySize, engine::Color color = kText);
// A picture that keeps its aspect and lets taps through.
engine::Image* MakePicture(engine::GameObject* parent, const std::string& name, engine::Sprite sprite = {});

} // namespace theme

// Gives a themed button's label ("Text") the key's text, kept in the current language.
LocalizedText* Localize(engine::Button* button, std::string_view key);
