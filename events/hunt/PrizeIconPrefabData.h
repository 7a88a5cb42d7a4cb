#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "events/hunt/WeeklyHuntData.h"

#include <memory>
#include <utility>
#include <vector>

// The weekly hunt's prize icons: the table of one icon template per prize kind
// (the built-in asset "Info/PrizeIconPrefabData", loaded once for the process), a
// per-object variant of it, and the component that sizes and places a hunt icon by
// where it shows. A missing template only logs; the caller shows no icon.

class PrizeIconPrefabData : public engine::Behaviour {
public:
    static constexpr const char* kResourcePath = "Info/PrizeIconPrefabData";

    engine::Ref<engine::GameObject> _keyIconPrefab, _coinIconPrefab, _superMysteryBoxIconPrefab,
        _tokenMysteryBoxIconPrefab, _hoverboardIconPrefab, _scoreBoosterIconPrefab, _headstartIconPrefab,
        _christmasBoardIconPrefab, _rioBoard2IconPrefab, _northpoleBoard2016IconPrefab, _cherryBoardIconPrefab,
        _chickyBoardIconPrefab, _eagleBoardIconPrefab, _pumpkinBoardIconPrefab;

    PrizeIconPrefabData() = default;
    PrizeIconPrefabData(const PrizeIconPrefabData& other) = default;

    // The asset's table; none when the asset is missing.
    static PrizeIconPrefabData* instance();
    static void ResetForTests();
    // The asset built in code: one sprite icon per prize kind.
    static void RegisterTemplate();
    static void UnregisterTemplate();

    engine::GameObject* GetPrefab(const WeeklyHuntData::PrizeData& prizeData) const;
    // The template field of a kind; none for NotAvailable and FestiveDuskCharacter.
    const engine::Ref<engine::GameObject>* Field(WeeklyHuntData::WeeklyHuntPrize kind) const;
    engine::Ref<engine::GameObject>* Field(WeeklyHuntData::WeeklyHuntPrize kind) {
        return const_cast<engine::Ref<engine::GameObject>*>(std::as_const(*this).Field(kind));
    }

protected:
    ENGINE_REFERENCES(PrizeIconPrefabData, _keyIconPrefab, _coinIconPrefab, _superMysteryBoxIconPrefab,
                      _tokenMysteryBoxIconPrefab, _hoverboardIconPrefab, _scoreBoosterIconPrefab, _headstartIconPrefab,
                      _christmasBoardIconPrefab, _rioBoard2IconPrefab, _northpoleBoard2016IconPrefab,
                      _cherryBoardIconPrefab, _chickyBoardIconPrefab, _eagleBoardIconPrefab, _pumpkinBoardIconPrefab);
};

class PrizeIconPrefabReferences : public engine::Behaviour {
public:
    struct PrizeModel {
        WeeklyHuntData::WeeklyHuntPrize rewardType = WeeklyHuntData::WeeklyHuntPrize::NotAvailable;
        engine::Ref<engine::GameObject> iconPrefab;
    };
    std::vector<PrizeModel> modelReferences;

    PrizeIconPrefabReferences() = default;
    PrizeIconPrefabReferences(const PrizeIconPrefabReferences& other) = default;

    engine::GameObject* GetPrefab(const WeeklyHuntData::PrizeData& prizeData) const;

protected:
    ENGINE_REFERENCES(PrizeIconPrefabReferences, modelReferences);
};

// A prize's icon template, which a copy points at its own when it holds it.
BOOST_DESCRIBE_STRUCT(PrizeIconPrefabReferences::PrizeModel, (), (iconPrefab))

class WeeklyHuntIconPositioning : public engine::Behaviour {
public:
    enum class IconPlacement : int32_t {
        NotSet = 0,
        FrontUIButton = 1,
        CelebrationPopup = 2,
        WeeklyHuntPopupActive = 3,
        WeeklyHuntPopupInactive = 4,
        SlideIn = 5,
        IngameCounter = 6,
        IngameCounterBackground = 7,
        WeeklyHuntPageProgress = 8,
    };

    static constexpr bool RUN_ONCE = true;
    static constexpr int32_t HEIGHT_PAGE_PROGRESS = 29;
    static constexpr engine::Vector2 PAGE_ICON_POSITION{16, 0};
    static constexpr engine::Vector3 MODEL_ICON_POSITION_OFFSET{-1.19f, 10, 0};
    static constexpr engine::Vector3 MODEL_ICON_ROTATION{2, 15, -8};
    static constexpr engine::Vector3 MODEL_ICON_SCALE_OFFSET{1, 1, 1};
    static constexpr engine::Vector3 INGAME_COUNTER_OBJECT_POSITION{105, -7, 0};
    static constexpr int32_t HEIGHT_INGAME = 31;
    static constexpr engine::Vector2 INGAME_COUNTER_ICON_POSITION{-18, -15.5f};
    static constexpr engine::Vector2 INGAME_COUNTER_BACKGROUND_POSITION{-40, 0};
    static constexpr float HUNT_BG_SCALE_OFFSET = -2;
    static constexpr int32_t HEIGHT_SLIDE_IN = 36;
    static constexpr engine::Vector2 SLIDEIN_ICON_POSITION{37, 1};
    static constexpr int32_t HEIGHT_CELEBRATION_POPUP = 33;
    static constexpr int32_t CELEBRATION_POPUP_ICON_PADDING = 5;
    static constexpr float CELEBRATION_POPUP_ICON_Y_OFFSET = 3;

    IconPlacement _placement = IconPlacement::NotSet;

    WeeklyHuntIconPositioning() = default;
    WeeklyHuntIconPositioning(const WeeklyHuntIconPositioning& other) = default;

    void Awake() override;
    void Update() override;
    // The in-run HUD changed the counter: size and place again.
    void ForceUpdate();
    void SetSize();
    void SetPosition();

private:
    void PlacementStep();
};

// Authoring only: the colour tables sampled from the sales and hunt artwork. The
// game reads none of it.
struct WeeklyHuntColorImporterSettings {
    std::shared_ptr<engine::Texture2D> salesTexture, huntTexture;
    std::vector<engine::Vector2> salesPixelSamplers, huntPixelSamplers;
    std::vector<engine::Color32> miscColors, salesColors, huntColors;
};
