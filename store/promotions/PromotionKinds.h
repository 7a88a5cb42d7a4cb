/*
 * Describes each kind of store promotion as data loaded from an asset plus the rules that tell
 * when it is worth showing. Every kind derives from PromotionDefinition, which asks it for a
 * window through FixedStartTime and FixedExpireTime and for a last test through IsActiveCheck.
 * Kinds differ mainly in where their dates come from: the catalogue records, authored calendar
 * dates, online settings, the running discount, or the stages of a campaign. The Boost.Describe
 * lists name the fields that belong to the asset; members beginning with m_ are run-time state
 * left out of them.
 */
#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

#include "foundation/components/SerializableDate.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/PurchaseData.h"
#include "store/promotions/PromotionDefinition.h"
#include "store/records/InAppData.h"
#include "store/records/InAppItemModel.h"

namespace VARNOK::Orvane::Promotion {

using BoardId = Info::Boards::BoardId;
using CharacterId = Characters::CharacterId;
using VARNOK::Common::Data::SerializableDate;

// The analytics value of a purchase by the item's unlock type: coins, keys and
// real money have their texts, any other type the empty text.
std::string PurchaseSuccessValue(PurchaseData::UnlockType unlockType);
// A failed coin or key purchase reports that the player had too few, a failed real-money purchase
// that it did not go through.
std::string PurchaseFailureValue(PurchaseData::UnlockType unlockType);

// A single board for sale, dated by the board catalogue.
class BoardPromotion : public PromotionDefinition {
public:
    // The Get prefix keeps the accessor from hiding the BoardId type, which the class needs by
    // that name for its field.
    BoardId GetBoardId() const { return _boardId; }
    const PromotionColor& BackgroundColor() const { return _backgroundColor; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }

    // False as soon as the player owns the board.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "BoardPromotionPopup"; }
    std::optional<std::string> TitleId() const override;
    std::optional<std::string> SubtitleId() const override;
    // Window and texts are looked up by _boardId on each call, so the id must name a board in the
    // catalogue.
    DateTime FixedStartTime() const override;
    DateTime FixedExpireTime() const override;
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override;
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override;
    // Follows ownership: closing the popup is tracked while the board is still missing, and not
    // when the popup closes after the board was bought.
    bool ShouldTrackPopupCloseFlurryEvent() const override;

private:
    BoardId _boardId = BoardId::hongKongBoard01;
    // A default PromotionColor has all four channels at zero, so a colour the asset leaves out is
    // fully transparent, not white.
    PromotionColor _backgroundColor;
    PromotionColor _flashColor;
    PromotionColor _beamColor;
    // The four lists are bases, public, protected and private members. A new asset field must be
    // added here too, or code that walks the described members will not see it.
    BOOST_DESCRIBE_CLASS(BoardPromotion, (PromotionDefinition), (), (),
                         (_boardId, _backgroundColor, _flashColor, _beamColor))
};

// A single character for sale, named by the member name of its id. The name is
// read when the asset loads; an asset whose name matches no character is never
// active, and the load says which asset it is.
class CharacterPromotion : public PromotionDefinition {
public:
    // None for an asset whose name matched no character.
    std::optional<CharacterId> GetCharacterId() const { return m_characterId; }
    const std::vector<std::string>& CharacterAnimations() const { return _characterAnimations; }
    bool UseSpecialAssets() const { return _useSpecialAssets; }
    int32_t ThemeIndex() const { return _themeIndex; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    // The field's spelling is also its described name, so correcting it here alone would change
    // the name by which the asset's value is known.
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColoBottom; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }

    // Must run after _characterIdStr is filled and before anything else is asked: until then
    // m_characterId is empty and the promotion reports itself inactive.
    void OnAfterDeserialize() override;
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "CharacterPromotionPopup"; }
    // None while no character is resolved, so callers have to test the optional before showing a
    // text.
    std::optional<std::string> TitleId() const override;
    std::optional<std::string> SubtitleId() const override;
    DateTime FixedStartTime() const override;
    DateTime FixedExpireTime() const override;
    // Always holds a value, unlike the titles: an unresolved character gives the empty text.
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override;
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override;
    bool ShouldTrackPopupCloseFlurryEvent() const override;

private:
    // Read just by OnAfterDeserialize. Changing it later has no effect on the character in use
    // until that method runs again.
    std::string _characterIdStr;
    std::vector<std::string> _characterAnimations;
    bool _useSpecialAssets = false;
    int32_t _themeIndex = 0;
    PromotionColor _backgroundColorTop;
    PromotionColor _backgroundColoBottom;
    PromotionColor _flashColor;
    PromotionColor _beamColor;
    // Derived from _characterIdStr and therefore absent from the described fields below. The
    // methods that look up the character test it first, since an empty value has no id to give the
    // catalogue.
    std::optional<CharacterId> m_characterId;
    BOOST_DESCRIBE_CLASS(CharacterPromotion, (PromotionDefinition), (), (),
                         (_characterIdStr, _characterAnimations, _useSpecialAssets, _themeIndex, _backgroundColorTop,
                          _backgroundColoBottom, _flashColor, _beamColor))
};

// A discounted coin or key pack during the summer sale: from now to the end of
// the discount (UTC).
class CurrencyPackPromotion : public PromotionDefinition {
public:
    InAppItemModel::OfferType OfferType() const { return _offerType; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColorBottom; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& RibbonColor() const { return _ribbonColor; }

    // Depends on the store's offer state and the player's transactions, which can change while the
    // window is open.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "CurrencyPackPromotionPopup"; }
    // Title and subtitle are fixed text keys shared by all assets of this kind; the assets have no
    // text fields for them.
    std::optional<std::string> TitleId() const override { return "SUMMER_SALE_TITLE"; }
    std::optional<std::string> SubtitleId() const override { return "SUMMER_SALE_DESCRIPTION"; }
    DateTime FixedStartTime() const override;
    // The end follows the store's current discount and is worked out anew on each call, so a
    // discount that is moved moves the promotion too.
    DateTime FixedExpireTime() const override;
    // None means there is no event value at all, which differs from the empty text the board and
    // character kinds can return.
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override { return std::nullopt; }
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override { return std::nullopt; }
    bool ShouldTrackPopupCloseFlurryEvent() const override { return true; }

protected:
    // Gives back the caller's own clock reading, so the start equals "now" and the test start <=
    // now holds. Had the query used FixedStartTime, a second reading taken a moment later could
    // put the start after "now" and make a running sale look inactive.
    DateTime FixedStartTimeAt(DateTime utcNow) const override { return utcNow; }

private:
    // Selects the offer this asset stands for: IsActiveCheck passes it both to the search for
    // running offers and to the search through past transactions.
    InAppItemModel::OfferType _offerType = InAppItemModel::OfferType::Normal;
    PromotionColor _backgroundColorTop;
    PromotionColor _backgroundColorBottom;
    PromotionColor _flashColor;
    PromotionColor _beamColor;
    PromotionColor _ribbonColor;
    BOOST_DESCRIBE_CLASS(CurrencyPackPromotion, (PromotionDefinition), (), (),
                         (_offerType, _backgroundColorTop, _backgroundColorBottom, _flashColor, _beamColor,
                          _ribbonColor))
};

// A promotion whose window is two authored calendar dates (local midnights). The
// dates sit in one of the two parts below, by the field names the kind's assets use.
class CalendarPromotion : public PromotionDefinition {
public:
    // The same text as TitleId, by reference and without the optional, for callers that know they
    // hold a calendar kind. The reference is good while the promotion lives.
    const std::string& GetTitleKey() const { return _titleId; }
    std::optional<std::string> TitleId() const override { return _titleId; }
    std::optional<std::string> SubtitleId() const override { return _subtitleId; }
    // Asks the derived class for the date through StartDate(), so one implementation serves both
    // sets of field names.
    DateTime FixedStartTime() const override { return StartDate().GetDateTime(); }
    DateTime FixedExpireTime() const override { return ExpireDate().GetDateTime(); }
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override { return std::nullopt; }
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override { return std::nullopt; }
    // Does not look at ownership. Kinds that should stop tracking once their content is bought
    // override it, as CharacterBoardPromotion does.
    bool ShouldTrackPopupCloseFlurryEvent() const override { return true; }

protected:
    // The date fields cannot live in this class, because the assets of different kinds name them
    // differently. Each intermediate class below holds its pair and returns it here.
    virtual const SerializableDate& StartDate() const = 0;
    virtual const SerializableDate& ExpireDate() const = 0;

private:
    // Described at this level, so derived kinds list neither text again among their own fields.
    std::string _titleId;
    std::string _subtitleId;
    BOOST_DESCRIBE_CLASS(CalendarPromotion, (PromotionDefinition), (), (), (_titleId, _subtitleId))
};

// The calendar dates as the duo's and the triple items' assets name them. A kind
// lists the two among its own described fields, where its assets have them, so that
// its fields keep their names and their order.
class AuthoredDatesPromotion : public CalendarPromotion {
protected:
    // The override connects the differently named field to the window logic in CalendarPromotion;
    // the kinds below add nothing to it.
    const SerializableDate& StartDate() const override { return _startDate; }
    const SerializableDate& ExpireDate() const override { return _expireDate; }

    // Protected, not private, because the derived kinds name both dates in their own
    // BOOST_DESCRIBE_CLASS lists and need access to them there.
    SerializableDate _startDate = SerializableDate::DefaultDate();
    SerializableDate _expireDate = SerializableDate::DefaultDate();
    // The private list is empty on purpose of layout: the derived kind describes the two dates,
    // and naming them here as well would describe them twice. The base entry is still needed to
    // reach the title and subtitle in CalendarPromotion.
    BOOST_DESCRIBE_CLASS(AuthoredDatesPromotion, (CalendarPromotion), (), (), ())
};

// The calendar dates as the character-board and multi-board assets name them, listed
// by each kind as above.
class SerializedDatesPromotion : public CalendarPromotion {
protected:
    // Has the same role as in AuthoredDatesPromotion; the field names are what sets the two
    // classes apart.
    const SerializableDate& StartDate() const override { return _serializedStartDate; }
    const SerializableDate& ExpireDate() const override { return _serializedExpireDate; }

    SerializableDate _serializedStartDate = SerializableDate::DefaultDate();
    SerializableDate _serializedExpireDate = SerializableDate::DefaultDate();
    // A kind derived from this class has to list both dates itself. If it forgets, they keep
    // DefaultDate() as far as the described fields are concerned.
    BOOST_DESCRIBE_CLASS(SerializedDatesPromotion, (CalendarPromotion), (), (), ())
};

// A character and a board, each with its own real-money product.
class CharacterBoardPromotion : public SerializedDatesPromotion {
public:
    // Both ids have defaults, so an asset that sets one of them pairs it with the default of the
    // other.
    CharacterId GetCharacterId() const { return _characterId; }
    BoardId GetBoardId() const { return _boardId; }
    const PromotionPresentation& CharacterPresentation() const { return _characterPresentation; }
    const PromotionPresentation& BoardPresentation() const { return _boardPresentation; }
    const std::string& CharacterAnimation() const { return _characterAnimation; }
    const std::string& BoardAnimation() const { return _boardAnimation; }
    const PromotionModelPosition& CharacterPositionData() const { return _characterPositionData; }
    const PromotionModelPosition& BoardPositionData() const { return _boardPositionData; }
    // Where the store cell places the two models; the scales are whole factors.
    const engine::Vector3& StoreCharacterPosition() const { return _storeCharacterPosition; }
    const engine::Vector3& StoreCharacterRotation() const { return _storeCharacterRotation; }
    // One whole number scales all three axes: 15 gives {15, 15, 15}. The default of 0 shrinks the
    // model to nothing until the asset supplies a scale.
    engine::Vector3 StoreCharacterScale() const {
        return engine::Vector3{1, 1, 1} * static_cast<float>(_storeCharacterScale);
    }
    const engine::Vector3& StoreBoardPosition() const { return _storeBoardPosition; }
    const engine::Vector3& StoreBoardRotation() const { return _storeBoardRotation; }
    engine::Vector3 StoreBoardScale() const { return engine::Vector3{1, 1, 1} * static_cast<float>(_storeBoardScale); }
    // Worked out from the character id on each call. The two products are separate, so buying one
    // leaves the other on sale.
    std::string CharacterIAPId() const;
    std::string BoardIAPId() const;
    // The catalogue's products for those ids; none for an id it lacks.
    InAppData::Product CharacterInAppModel() const;
    // Can be null, so test it before asking for a price.
    InAppData::Product BoardInAppModel() const;

    // Stays true until the player has both the character and the board, since each is bought on
    // its own.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "CharacterBoardPromotionPopup"; }
    // The dates are read from the asset once and then kept for the process.
    DateTime FixedStartTime() const override;
    // The first call fixes the answer: a later change to the authored date does not show in an
    // object that has already been asked.
    DateTime FixedExpireTime() const override;
    // Replaces the calendar kinds' constant true with a test of what the player owns.
    bool ShouldTrackPopupCloseFlurryEvent() const override;

private:
    PromotionPresentation _characterPresentation;
    PromotionPresentation _boardPresentation;
    // Amsterdam is the default pair for both ids; the two belong together and are best changed
    // together.
    BoardId _boardId = BoardId::amsterdamBoard01;
    CharacterId _characterId = CharacterId::amsterdamCharacter01;
    std::string _characterAnimation;
    engine::Vector3 _storeCharacterPosition{};
    engine::Vector3 _storeCharacterRotation{};
    int32_t _storeCharacterScale = 0;
    engine::Vector3 _storeBoardPosition{};
    engine::Vector3 _storeBoardRotation{};
    int32_t _storeBoardScale = 0;
    std::string _boardAnimation;
    PromotionModelPosition _characterPositionData;
    PromotionModelPosition _boardPositionData;
    // Caches for the window, mutable so that the const getters can fill them. MinValue means "not
    // read yet", so an authored date equal to MinValue would simply be read again on each call.
    mutable DateTime m_startDate = DateTime::MinValue();
    mutable DateTime m_expireDate = DateTime::MinValue();
    // Lists the two dates of SerializedDatesPromotion at the end, after this kind's own fields;
    // that base class leaves them undescribed.
    BOOST_DESCRIBE_CLASS(CharacterBoardPromotion, (SerializedDatesPromotion), (), (),
                         (_characterPresentation, _boardPresentation, _boardId, _characterId, _characterAnimation,
                          _storeCharacterPosition, _storeCharacterRotation, _storeCharacterScale, _storeBoardPosition,
                          _storeBoardRotation, _storeBoardScale, _boardAnimation, _characterPositionData,
                          _boardPositionData, _serializedStartDate, _serializedExpireDate))
};

// One character-and-board pair of a duo.
class DuoPromotionEntry {
public:
    // Valid to ask for ownership even when the asset left the pair unfilled, in which case it is
    // the id with value zero.
    CharacterId GetCharacterId() const { return _characterId; }
    BoardId GetBoardId() const { return _boardId; }
    bool UseSpecialAssets() const { return _useSpecialAssets; }
    int32_t CharacterThemeIndex() const { return _characterThemeIndex; }
    const std::string& CharacterAnimation() const { return _characterAnimation; }
    const std::string& BoardAnimation() const { return _boardAnimation; }
    engine::Vector3 StoreCharacterPosition() const { return _storeCharacterPosition; }
    engine::Vector3 StoreCharacterRotation() const { return _storeCharacterRotation; }
    // A single float serves all three axes, so fractional scales work here, unlike the whole
    // factors of CharacterBoardPromotion. The default of 13 gives {13, 13, 13}.
    engine::Vector3 StoreCharacterScale() const { return engine::Vector3{1, 1, 1} * _storeCharacterScale; }
    engine::Vector3 StoreBoardPosition() const { return _storeBoardPosition; }
    engine::Vector3 StoreBoardRotation() const { return _storeBoardRotation; }
    engine::Vector3 StoreBoardScale() const { return engine::Vector3{1, 1, 1} * _storeBoardScale; }
    engine::Vector3 PopupCharacterPosition() const { return _popupCharacterPosition; }
    engine::Vector3 PopupCharacterRotation() const { return _popupCharacterRotation; }
    engine::Vector3 PopupCharacterScale() const { return engine::Vector3{1, 1, 1} * _popupCharacterScale; }
    engine::Vector3 PopupBoardPosition() const { return _popupBoardPosition; }
    engine::Vector3 PopupBoardRotation() const { return _popupBoardRotation; }
    engine::Vector3 PopupBoardScale() const { return engine::Vector3{1, 1, 1} * _popupBoardScale; }

private:
    CharacterId _characterId = static_cast<CharacterId>(0);
    std::string _characterAnimation;
    bool _useSpecialAssets = false;
    int32_t _characterThemeIndex = 0;
    // The popup default sits 35 units along negative z, the store default at the origin; rotation
    // and scale are the same in both. Popup and store fields are independent, so changing one does
    // not move the other.
    engine::Vector3 _popupCharacterPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _popupCharacterRotation{10.0f, 115.0f, -80.0f};
    float _popupCharacterScale = 13.0f;
    engine::Vector3 _storeCharacterPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 _storeCharacterRotation{10.0f, 115.0f, -80.0f};
    float _storeCharacterScale = 13.0f;
    // The default is a real board, whereas the character default is just the value zero, so an
    // unfilled entry names a board but not a deliberately chosen character.
    BoardId _boardId = BoardId::hongKongBoard01;
    std::string _boardAnimation;
    engine::Vector3 _popupBoardPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _popupBoardRotation{10.0f, 115.0f, -80.0f};
    float _popupBoardScale = 13.0f;
    engine::Vector3 _storeBoardPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 _storeBoardRotation{10.0f, 115.0f, -80.0f};
    float _storeBoardScale = 13.0f;
    // The two placements are listed popup first and store second, once for the character and once
    // for the board. Position and rotation are vectors and scale is a plain float in each group.
    BOOST_DESCRIBE_CLASS(DuoPromotionEntry, (), (), (),
                         (_characterId, _characterAnimation, _useSpecialAssets, _characterThemeIndex,
                          _popupCharacterPosition, _popupCharacterRotation, _popupCharacterScale,
                          _storeCharacterPosition, _storeCharacterRotation, _storeCharacterScale, _boardId,
                          _boardAnimation, _popupBoardPosition, _popupBoardRotation, _popupBoardScale,
                          _storeBoardPosition, _storeBoardRotation, _storeBoardScale))
};

// Two character-and-board pairs sold as one real-money bundle.
class DuoPromotion : public AuthoredDatesPromotion {
public:
    // Refers to the entry inside the promotion, so it must not be kept longer than the promotion
    // itself.
    const DuoPromotionEntry& Entry1() const { return _entry1; }
    const DuoPromotionEntry& Entry2() const { return _entry2; }
    const std::string& BanneTextid() const { return _bannerTextId; }
    // Returns the full product key with the Android prefix added; _inAppDataKey holds just the
    // part after it.
    std::string InAppDataKey() const;
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColoBottom; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& BeamColor() const { return _beamColor; }

    // True while at least one of the four items is missing. Someone who owns three of them is
    // still offered the whole bundle.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "DuoBundlePopup"; }

private:
    std::string _bannerTextId;
    // The bundle is bought under this one key, so changing the characters or boards in the entries
    // does not change the product that is charged for.
    std::string _inAppDataKey;
    DuoPromotionEntry _entry1;
    DuoPromotionEntry _entry2;
    PromotionColor _backgroundColorTop;
    PromotionColor _backgroundColoBottom;
    PromotionColor _flashColor;
    PromotionColor _beamColor;
    // The dates stand between the banner text and the product key, the place they have in this
    // kind's assets; moving them into the base class would change that order.
    BOOST_DESCRIBE_CLASS(DuoPromotion, (AuthoredDatesPromotion), (), (),
                         (_bannerTextId, _startDate, _expireDate, _inAppDataKey, _entry1, _entry2, _backgroundColorTop,
                          _backgroundColoBottom, _flashColor, _beamColor))
};

// One character and one board sold together as a single real-money bundle, live
// over the character's catalogue dates while the player lacks either of them.
class CharacterBoardBundlePromotion : public PromotionDefinition {
public:
    // One constant product for the whole class: two assets with different characters and boards
    // would still sell this same bundle. A second bundle needs its own id.
    static constexpr const char* IN_APP_BUNDLE_ID = "com.tessal.orvanes.singaporerunspecial.bundle";

    BoardId GetBoardId() const { return _boardId; }
    CharacterId GetCharacterId() const { return _characterId; }
    const std::string& CharacterAnimation() const { return _characterAnimation; }
    const std::string& BoardAnimation() const { return _boardAnimation; }
    bool UseSpecialAssets() const { return _useSpecialAssets; }
    int32_t CharacterThemeIndex() const { return _characterThemeIndex; }
    const std::string& BannerTextId() const { return _bannerTextId; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColoBottom; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    engine::Vector3 PopupBoardPosition() const { return _popupBoardPosition; }
    engine::Vector3 PopupBoardRotation() const { return _popupBoardRotation; }
    engine::Vector3 PopupBoardScale() const { return engine::Vector3{1, 1, 1} * _popupBoardScale; }
    engine::Vector3 PopupCharacterPosition() const { return _popupCharacterPosition; }
    engine::Vector3 PopupCharacterRotation() const { return _popupCharacterRotation; }
    engine::Vector3 PopupCharacterScale() const { return engine::Vector3{1, 1, 1} * _popupCharacterScale; }
    engine::Vector3 StoreCharacterPosition() const { return _storeCharacterPosition; }
    engine::Vector3 StoreCharacterRotation() const { return _storeCharacterRotation; }
    // Store scales are whole numbers and popup scales floats, so a value such as 13.5 can be given
    // for the popup but not for the store.
    engine::Vector3 StoreCharacterScale() const {
        return engine::Vector3{1, 1, 1} * static_cast<float>(_storeCharacterScale);
    }
    engine::Vector3 StoreBoardPosition() const { return _storeBoardPosition; }
    engine::Vector3 StoreBoardRotation() const { return _storeBoardRotation; }
    engine::Vector3 StoreBoardScale() const { return engine::Vector3{1, 1, 1} * static_cast<float>(_storeBoardScale); }
    std::string InAppBundleId() const { return IN_APP_BUNDLE_ID; }
    // Both the character and the board owned.
    bool IsContentOwned() const;

    // Owning one half is not enough to end the offer, because the bundle is sold as a unit.
    bool IsActiveCheck() const override { return !IsContentOwned(); }
    std::optional<std::string> PopupId() const override { return "CharacterBoardBundlePromotionPopup"; }
    std::optional<std::string> TitleId() const override { return _titleId; }
    std::optional<std::string> SubtitleId() const override { return _subtitleId; }
    // Taken from the character alone. A character absent from the catalogue gives MinValue, and
    // the board's dates are ignored even when they differ.
    DateTime FixedStartTime() const override;
    DateTime FixedExpireTime() const override;
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override { return std::nullopt; }
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override { return std::nullopt; }
    // Goes by the same ownership test as IsActiveCheck, so a popup closed after the bundle was
    // bought is not tracked.
    bool ShouldTrackPopupCloseFlurryEvent() const override { return !IsContentOwned(); }

private:
    BoardId _boardId = BoardId::amsterdamBoard01;
    std::string _boardAnimation;
    CharacterId _characterId = CharacterId::amsterdamCharacter01;
    std::string _characterAnimation;
    bool _useSpecialAssets = false;
    int32_t _characterThemeIndex = 0;
    std::string _titleId;
    std::string _subtitleId;
    std::string _bannerTextId;
    // Opaque white by default, so a missing colour shows up as white here and not as the
    // transparent black of the board and character kinds.
    PromotionColor _backgroundColorTop = PromotionColor::White();
    PromotionColor _backgroundColoBottom = PromotionColor::White();
    PromotionColor _flashColor = PromotionColor::White();
    PromotionColor _beamColor = PromotionColor::White();
    engine::Vector3 _popupBoardPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _popupBoardRotation{10.0f, 115.0f, -80.0f};
    float _popupBoardScale = 13.0f;
    engine::Vector3 _popupCharacterPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _popupCharacterRotation{10.0f, 115.0f, -80.0f};
    float _popupCharacterScale = 13.0f;
    engine::Vector3 _storeCharacterPosition{};
    engine::Vector3 _storeCharacterRotation{};
    // Zero by default, unlike the popup scale of 13: without a value from the asset the store
    // model has no size while the popup model does.
    int32_t _storeCharacterScale = 0;
    engine::Vector3 _storeBoardPosition{};
    engine::Vector3 _storeBoardRotation{};
    int32_t _storeBoardScale = 0;
    // Dates are missing from this list because the kind has none of its own; the character
    // catalogue supplies them.
    BOOST_DESCRIBE_CLASS(CharacterBoardBundlePromotion, (PromotionDefinition), (), (),
                         (_boardId, _boardAnimation, _characterId, _characterAnimation, _useSpecialAssets,
                          _characterThemeIndex, _titleId, _subtitleId, _bannerTextId, _backgroundColorTop,
                          _backgroundColoBottom, _flashColor, _beamColor, _popupBoardPosition, _popupBoardRotation,
                          _popupBoardScale, _popupCharacterPosition, _popupCharacterRotation, _popupCharacterScale,
                          _storeCharacterPosition, _storeCharacterRotation, _storeCharacterScale, _storeBoardPosition,
                          _storeBoardRotation, _storeBoardScale))
};

// One board of a multi-board promotion.
class MultiBoardBundlePromotionEntry {
public:
    BoardId GetBoardId() const { return _boardId; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColorBottom; }
    const PromotionColor& BackdropColor() const { return _backdropColor; }
    const PromotionColor& StrokeColor() const { return _strokeColor; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& TitleColor() const { return _titleColor; }
    const engine::Vector3& BoardPosition() const { return _boardPosition; }
    const engine::Vector3& BoardRotation() const { return _boardRotation; }
    // Spreads one float over the three axes, so a board cannot be stretched along a single axis
    // from the asset.
    engine::Vector3 BoardScale() const { return {_boardScale, _boardScale, _boardScale}; }
    const std::string& AnimationClip() const { return _animationClip; }

private:
    BoardId _boardId = BoardId::hongKongBoard01;
    // All seven colours default to opaque white, so an entry with few colours filled in still
    // draws visibly.
    PromotionColor _backgroundColorTop = PromotionColor::White();
    PromotionColor _backgroundColorBottom = PromotionColor::White();
    PromotionColor _backdropColor = PromotionColor::White();
    PromotionColor _strokeColor = PromotionColor::White();
    PromotionColor _beamColor = PromotionColor::White();
    PromotionColor _flashColor = PromotionColor::White();
    PromotionColor _titleColor = PromotionColor::White();
    // Same placement defaults as the popup fields of the duo entries, chosen per board, so each of
    // the three can be moved on its own.
    engine::Vector3 _boardPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _boardRotation{10.0f, 115.0f, -80.0f};
    float _boardScale = 13.0f;
    std::string _animationClip;
    BOOST_DESCRIBE_CLASS(MultiBoardBundlePromotionEntry, (), (), (),
                         (_boardId, _backgroundColorTop, _backgroundColorBottom, _backdropColor, _strokeColor,
                          _beamColor, _flashColor, _titleColor, _boardPosition, _boardRotation, _boardScale,
                          _animationClip))
};

// Three boards in one popup.
class MultiBoardPromotion : public SerializedDatesPromotion {
public:
    // Copies the three entries on each call, in display-independent field order. Changes to the
    // returned vector do not reach the promotion, and references into it last no longer than the
    // vector.
    std::vector<MultiBoardBundlePromotionEntry> AllEntries() const { return {_entry1, _entry2, _entry3}; }
    const std::vector<std::string>& ShopEntries() const { return _shopEntries; }
    // IsActiveCheck is not overridden, so the base answer of true stands: owning all three boards
    // does not end this promotion, just its switch and its window do.
    std::optional<std::string> PopupId() const override { return "MultiBoardPromotionPopup"; }

private:
    MultiBoardBundlePromotionEntry _entry1;
    MultiBoardBundlePromotionEntry _entry2;
    MultiBoardBundlePromotionEntry _entry3;
    std::vector<std::string> _shopEntries;
    // Listed dates first, unlike CharacterBoardPromotion, which has the same two fields last. The
    // order belongs to each kind's assets.
    BOOST_DESCRIBE_CLASS(MultiBoardPromotion, (SerializedDatesPromotion), (), (),
                         (_serializedStartDate, _serializedExpireDate, _entry1, _entry2, _entry3, _shopEntries))
};

// One item of a triple-item promotion.
class TripleItemPromotionItem {
public:
    // The type decides which ids count: Character uses the character id, Outfit the character id
    // with the outfit index, Board the board id. The other ids keep their values but are not read.
    // None means an empty slot.
    enum class TripleItemType : int32_t { None = 0, Character = 1, Outfit = 2, Board = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(TripleItemType, None, Character, Outfit, Board)

    TripleItemType Type() const { return _type; }
    CharacterId GetCharacterId() const { return _characterId; }
    BoardId GetBoardId() const { return _boardId; }
    // An index within the outfits of GetCharacterId(), so it says nothing without the character.
    // An index that names no outfit gives a price of 0.
    int32_t OutfitId() const { return _outfitId; }

    // True for an item of no type, which TripleItemPromotionEntry depends on to treat an absent
    // fallback as complete.
    bool IsOwned() const;
    // Shares its name with the enum and hides it inside this class, so the enum has to be written
    // as PurchaseData::UnlockType here.
    PurchaseData::UnlockType UnlockType() const;
    // The real-money product of a character or board; none otherwise.
    std::optional<std::string> IAPId() const;
    // The catalogue's product for IAPId; none without one.
    InAppData::Product GetInAppItemModel() const;
    // The catalogue price of the character, outfit or board itself.
    int32_t Price() const;
    // The store's localized price for real money, else the price with unit
    // suffixes; none for an item of no type.
    std::optional<std::string> PriceString() const;
    bool UseSpecialAsset() const { return _useSpecialAsset; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColorBottom; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& TitleColor() const { return _titleColor; }
    engine::Vector3 ModelPosition() const { return _modelPosition; }
    engine::Vector3 ModelRotation() const { return _modelRotation; }
    // Applies to all axes alike; the default of 13 gives {13, 13, 13}.
    engine::Vector3 ModelScale() const { return engine::Vector3{1, 1, 1} * _modelScale; }
    const std::string& AnimationClip() const { return _animationClip; }

private:
    // An item the asset does not describe is thereby of no type: owned, free of charge and without
    // a product.
    TripleItemType _type = TripleItemType::None;
    CharacterId _characterId = static_cast<CharacterId>(0);
    BoardId _boardId = static_cast<BoardId>(0);
    int32_t _outfitId = 0;
    // True by default, whereas the duo and bundle kinds start with special assets off.
    bool _useSpecialAsset = true;
    PromotionColor _backgroundColorTop = PromotionColor::White();
    PromotionColor _backgroundColorBottom = PromotionColor::White();
    PromotionColor _beamColor = PromotionColor::White();
    PromotionColor _flashColor = PromotionColor::White();
    PromotionColor _titleColor = PromotionColor::White();
    engine::Vector3 _modelPosition{0.0f, 0.0f, -35.0f};
    engine::Vector3 _modelRotation{10.0f, 115.0f, -80.0f};
    float _modelScale = 13.0f;
    std::string _animationClip;
    BOOST_DESCRIBE_CLASS(TripleItemPromotionItem, (), (), (),
                         (_type, _characterId, _boardId, _outfitId, _useSpecialAsset, _backgroundColorTop,
                          _backgroundColorBottom, _beamColor, _flashColor, _titleColor, _modelPosition, _modelRotation,
                          _modelScale, _animationClip))
};

// One slot of the triple offer: a main item and what to offer in its place once the player has it.
// ActiveItem picks the one to show and IsOwned tells when the slot is finished.
class TripleItemPromotionEntry {
public:
    const TripleItemPromotionItem& MainItem() const { return _mainItem; }
    const TripleItemPromotionItem& FallbackItem() const { return _fallbackItem; }
    // With a real fallback, owning the main item alone leaves the slot open. With a fallback of no
    // type, that part is true from the start and the main item decides.
    bool IsOwned() const { return _mainItem.IsOwned() && _fallbackItem.IsOwned(); }
    // The main item while it is missing, else the fallback while that is missing;
    // with both owned the fallback unless it is of no type.
    const TripleItemPromotionItem& ActiveItem() const;

private:
    TripleItemPromotionItem _mainItem;
    // May stay at its default of no type when the slot has nothing to offer after the main item.
    TripleItemPromotionItem _fallbackItem;
    BOOST_DESCRIBE_CLASS(TripleItemPromotionEntry, (), (), (), (_mainItem, _fallbackItem))
};

// Three items bought one by one; while it is current, the listed characters run
// with a score multiplier.
class TripleItemPromotion : public AuthoredDatesPromotion {
public:
    // Returns copies in slot order. The ownership test in IsActiveCheck reads the fields directly
    // and so avoids this copying.
    std::vector<TripleItemPromotionEntry> AllEntries() const { return {_firstEntry, _secondEntry, _thirdEntry}; }
    // The authored start date, not affected by a dynamic start time set on the base class.
    DateTime GetFixedStartTime() const { return FixedStartTime(); }
    // Tests membership of the list only; whether the promotion is running is a separate question
    // for IsActive().
    bool ShouldHaveMultiplier(CharacterId character) const;
    bool IsMultiplierActive() const;

    // Ends once all three slots are finished, fallbacks included. Buying the three main items does
    // not end it while one real fallback is still missing.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "TripleItemPromotionPopup"; }

private:
    TripleItemPromotionEntry _firstEntry;
    TripleItemPromotionEntry _secondEntry;
    TripleItemPromotionEntry _thirdEntry;
    // Independent of the items on sale: a character can be listed here without being sold, and an
    // empty list means no multiplier for anyone.
    std::vector<CharacterId> _multiplierCharacters;
    BOOST_DESCRIBE_CLASS(TripleItemPromotion, (AuthoredDatesPromotion), (), (),
                         (_startDate, _expireDate, _firstEntry, _secondEntry, _thirdEntry, _multiplierCharacters))
};

// A board alone or in two bundle tiers, its window steered board by board from
// the online settings (dates as the Danish culture writes them), falling back to
// the board catalogue's dates.
class BoardBundlePromotion : public PromotionDefinition {
public:
    // One switch for all boards of this kind, read apart from the per-board date settings. Just
    // the exact value below turns the sale off.
    static constexpr const char* ONLINE_SETTINGS_KEY_ENABLE_BOARD_BUNDLE_SALE = "active_board_bundle_sale";
    static constexpr const char* BOARD_BUNDLE_SALE_DISABLED_VALUE = "off";

    BoardAbility GetBoardAbility() const { return _boardAbility; }
    BoardId GetBoardId() const { return _boardId; }
    // The tier products are plain strings from the asset, not derived from the board id.
    const std::string& BundleTier01() const { return _bundleTier01; }
    const std::string& BundleTier02() const { return _bundleTier02; }
    const PromotionPresentation& BoardBundlePresentation() const { return _boardBundlePresentation; }
    const PromotionPresentation& BoardBundleTier01Presentation() const { return _boardBundleTier01Presentation; }
    const PromotionPresentation& BoardBundleTier02Presentation() const { return _boardBundleTier02Presentation; }
    const PromotionColor& BackgroundColorTop() const { return _backgroundColorTop; }
    const PromotionColor& BackgroundColorBottom() const { return _backgroundColorBottom; }
    const PromotionColor& FlashColor() const { return _flashColor; }
    const PromotionColor& BeamColor() const { return _beamColor; }
    const engine::Vector3& ModelPosition() const { return _modelPosition; }
    const engine::Vector3& ModelRotation() const { return _modelRotation; }
    const PromotionColor& BestSplatBgColor() const { return _bestSplatBgColor; }
    const PromotionColor& BestSplatLabelColor() const { return _bestSplatLabelColor; }

    // Static, so a board's window can be asked for without holding a promotion. "disabled" and
    // unreadable text both give MinValue.
    static DateTime BoardStartAvailabilityDate(BoardId board);
    // For unreadable text this returns the catalogue date, not MinValue, so a typing error in the
    // online setting does not cut the sale short.
    static DateTime BoardExpirationDate(BoardId board);
    // The catalogue expiry, with an unset one turned into "never", so a board without an end date
    // stays available.
    static DateTime DefaultExpirationDateForHoverboard(BoardId board);
    static bool IsOnlineSettingsDisabled();

    // Besides ownership this also respects a disabled board and the general sale switch; any one
    // of the three makes the promotion inactive.
    bool IsActiveCheck() const override;
    std::optional<std::string> PopupId() const override { return "BoardBundlePopup"; }
    std::optional<std::string> TitleId() const override;
    std::optional<std::string> SubtitleId() const override;
    // Nothing is cached, so a changed online setting takes effect at the next query.
    // CharacterBoardPromotion, in contrast, keeps its first answer.
    DateTime FixedStartTime() const override { return BoardStartAvailabilityDate(_boardId); }
    DateTime FixedExpireTime() const override { return BoardExpirationDate(_boardId); }
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override;
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override;
    bool ShouldTrackPopupCloseFlurryEvent() const override;

private:
    BoardAbility _boardAbility = BoardAbility::None;
    BoardId _boardId = BoardId::barcelonaBoard02;
    // Matches the default board. An asset that changes _boardId has to set both tiers as well, or
    // it would show one board and name the bundles of another.
    std::string _bundleTier01 = "barcelonaBoard02.bundletier1";
    std::string _bundleTier02 = "barcelonaBoard02.bundletier2";
    PromotionColor _backgroundColorTop = PromotionColor::White();
    PromotionColor _backgroundColorBottom = PromotionColor::White();
    PromotionColor _flashColor = PromotionColor::White();
    PromotionColor _beamColor = PromotionColor::White();
    // Far from the placement defaults of the other kinds, and there is no scale field beside it,
    // so the values cannot be carried over from one kind to another.
    engine::Vector3 _modelPosition{-2.0f, -65.0f, 920.0f};
    engine::Vector3 _modelRotation{0.0f, 0.0f, 0.0f};
    PromotionPresentation _boardBundlePresentation;
    PromotionPresentation _boardBundleTier01Presentation;
    PromotionPresentation _boardBundleTier02Presentation;
    // Transparent by default, unlike the white colours above, so the asset must supply both splat
    // colours for them to be seen.
    PromotionColor _bestSplatBgColor;
    PromotionColor _bestSplatLabelColor;
    BOOST_DESCRIBE_CLASS(BoardBundlePromotion, (PromotionDefinition), (), (),
                         (_boardAbility, _boardId, _bundleTier01, _bundleTier02, _backgroundColorTop,
                          _backgroundColorBottom, _flashColor, _beamColor, _modelPosition, _modelRotation,
                          _boardBundlePresentation, _boardBundleTier01Presentation, _boardBundleTier02Presentation,
                          _bestSplatBgColor, _bestSplatLabelColor))
};

// One stage of a campaign: whole local days from its start day to its expiry day,
// both included, pointing to the promotion asset (a resource path) it shows.
class MultiStagePromotionEntry {
public:
    // None when the stage names no loadable promotion.
    std::shared_ptr<PromotionDefinition> Promotion() const;
    // The raw path, available without loading the asset. An empty path means the stage has no
    // promotion, and ValidateContextMenu reports it.
    const std::string& PromotionPath() const { return _promotion; }
    // Has no effect by itself: ActivePromotionEntry honours it just while the global debug switch
    // is on.
    bool ForceShow() const { return _forceShow; }
    DateTime StartTime() const { return _startDate.GetDateTime(); }
    // The midnight at which the last day begins, not the moment the stage ends. For an expiry on
    // the 3rd the stage still runs through the whole of the 3rd, so compare days and not this
    // instant with the clock.
    DateTime ExpireTime() const { return _expireDate.GetDateTime(); }
    // Uses the local calendar day, so the stage changes at the device's midnight.
    bool IsActive() const;

private:
    std::string _promotion;
    bool _forceShow = false;
    // Both ends share the same default, so a stage without authored dates covers that single day.
    SerializableDate _startDate = SerializableDate::DefaultDate();
    SerializableDate _expireDate = SerializableDate::DefaultDate();
    BOOST_DESCRIBE_CLASS(MultiStagePromotionEntry, (), (), (), (_promotion, _forceShow, _startDate, _expireDate))
};

// A campaign of consecutive stages; the manager shows the promotion of the stage
// that runs today. The campaign runs from the midnight of its first stage's start
// day to the midnight that starts its last stage's expiry day.
class MultiStagePromotion : public PromotionDefinition {
public:
    // The order matters: ActivePromotionEntry takes the first match, so with two stages sharing a
    // day the earlier in the list is shown.
    const std::vector<MultiStagePromotionEntry>& Entries() const { return _entries; }
    const std::vector<StoreContainerInfo>& StoreInfo() const { return _storeInfo; }
    // The first stage (in list order) that runs today, or that is forced to show
    // while the tester switch is on; none on a day without a stage.
    const MultiStagePromotionEntry* ActivePromotionEntry() const;
    // Gives every stage's promotion the campaign's window.
    void PrepareMultistageEntries();
    // Logs every stage without a promotion and every pair of stages sharing a day.
    void ValidateContextMenu() const;
    // Runs the checks on each load. They write to the log and change nothing, so a campaign with
    // conflicting stages is still used.
    void OnAfterDeserialize() override { ValidateContextMenu(); }

    // The campaign has no popup or texts of its own; they come from the promotion of the running
    // stage, so callers must go through ActivePromotionEntry.
    std::optional<std::string> PopupId() const override { return std::nullopt; }
    std::optional<std::string> TitleId() const override { return std::nullopt; }
    std::optional<std::string> SubtitleId() const override { return std::nullopt; }
    // The earliest start of all stages, whatever their order. IsActiveCheck keeps the base answer
    // of true, so on a day between two stages the campaign is active although ActivePromotionEntry
    // returns null.
    DateTime FixedStartTime() const override;
    // The latest expiry of all stages. With no stages it is MinValue while the start is MaxValue,
    // so an empty campaign is never active.
    DateTime FixedExpireTime() const override;
    std::optional<std::string> GetPurchaseSuccessFlurryEventValue() const override { return std::nullopt; }
    std::optional<std::string> GetPurchaseFailureFlurryEventValue() const override { return std::nullopt; }
    bool ShouldTrackPopupCloseFlurryEvent() const override { return false; }

private:
    // The stages' loaded promotions are not kept here; each entry loads its own when asked.
    std::vector<MultiStagePromotionEntry> _entries;
    std::vector<StoreContainerInfo> _storeInfo;
    // Both members are lists of described classes, so the fields of a stage or a store model are
    // controlled by the lists in those classes and not by this one.
    BOOST_DESCRIBE_CLASS(MultiStagePromotion, (PromotionDefinition), (), (), (_entries, _storeInfo))
};

// Makes every kind loadable from the promotion assets by its type name.
void RegisterPromotionTypes();

} // namespace VARNOK::Orvane::Promotion

// The global name the character-and-board kind is known by.
using CharacterBoardPromotion = VARNOK::Orvane::Promotion::CharacterBoardPromotion;
