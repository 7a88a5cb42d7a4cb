#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <cstdint>
#include <string>
#include <vector>

// The token box: "TokenMysteryBoxPopup" offers it (the first box free, later ones
// for keys through the purchase handler, which also opens the key store suggestion
// when the keys are short) and "TokenMysteryBoxPrizesPopup" tells what it holds.
// Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

class TokenMysteryBoxPopup final : public UIPopup {
public:
    static constexpr const char* kOpenedEvent = "Character Token Box Opened";
    static constexpr const char* kShownEvent = "Character token pop-up";

    engine::Ref<engine::ui::Label> _titleLabel, _descriptionLabel, _freeStickerLabel, _buttonLabel;
    engine::Ref<engine::GameObject> _freeSticker, _buttonKeyIcon, _buttonLabelSpacer;
    engine::Ref<engine::ui::Sprite> _bg, _freeStickerSprite;
    std::vector<engine::Ref<engine::ui::Sprite>> _stripes;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    // The box model shown in the popup through a render texture, made once.
    engine::Ref<engine::GameObject> _tokenMysteryBoxPrefab;
    engine::Ref<engine::ui::TextureWidget> _tokenBoxTexture;

    void Init() override;
    void Show() override;
    void LoseFocus() override;
    void GainFocus() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }

    void OnPurchaseButtonClicked();
    void RefreshLayout();
    // The key price of the next box; 0 while the first one is still free.
    static int32_t CurrentPrice();
    const Menus::RenderTextureSetupBase& tokenBoxRenderSetup() const { return _rendered.setup; }

protected:
    ENGINE_REFERENCES(TokenMysteryBoxPopup, _titleLabel, _descriptionLabel, _freeStickerLabel, _buttonLabel,
                      _freeSticker, _buttonKeyIcon, _buttonLabelSpacer, _bg, _freeStickerSprite, _stripes,
                      _buttonLayout, _tokenMysteryBoxPrefab, _tokenBoxTexture);

private:
    void SetupRenderTexture();
    // The box's render set-up; a copy takes the template values only.
    struct Rendered {
        Menus::DefaultRenderTextureSetup setup;
    };
    engine::FreshInCopies<Rendered> _rendered;
};

class TokenMysteryBoxPrizesPopup final : public UIPopup {
public:
    engine::Ref<engine::ui::Label> _titleLabel, _subTitleLabel, _descriptionLabel;
    engine::Ref<engine::ui::Sprite> _gradientBackground, _bottomBackground;
    std::vector<engine::Ref<engine::ui::Sprite>> _stripes;
    engine::Ref<UI::Generic::Layout::Layout> _subtitleLayout;
    // The star particles shown over the popup through a render texture, made once.
    engine::Ref<engine::GameObject> _starParticlesPrefab;
    engine::Ref<engine::ui::TextureWidget> _starParticlesTexture;

    void Init() override;
    void LoseFocus() override {}
    void GainFocus() override {}
    bool ShouldShowTopBar() const override;
    float screenOffset() const override { return ShouldShowTopBar() ? DEFAULT_OFFSET_POPUP : 0.0f; }
    const Menus::RenderTextureSetupBase& starParticleRenderTextureSetup() const { return _rendered.setup; }

protected:
    ENGINE_REFERENCES(TokenMysteryBoxPrizesPopup, _titleLabel, _subTitleLabel, _descriptionLabel, _gradientBackground,
                      _bottomBackground, _stripes, _subtitleLayout, _starParticlesPrefab, _starParticlesTexture);

private:
    void SetupStarParticles();
    // The stars' render set-up; a copy takes the template values only.
    struct Rendered {
        Menus::DefaultRenderTextureSetup setup;
    };
    engine::FreshInCopies<Rendered> _rendered;
};

namespace TokenBoxPopups {
void BuildOffer(engine::GameObject& root);
void BuildPrizes(engine::GameObject& root);
} // namespace TokenBoxPopups
