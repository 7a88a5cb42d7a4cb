// The fixed records of the purchase-suggestion popups for testers.
#include "devtools/store/InAppManagerDebugPopupDataEntries.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "store/records/InAppData.h"

#include <gtest/gtest.h>

namespace {

using UI::DebugPopup::InAppManagerDebugPopupDataEntries;
using Type = UI::DebugPopup::InAppManagerPopupType;
using Tessal::Common::LocalizationManager::LocaleData;

// Selects the language whose combined locale code equals `code`. Entries without a language or
// locale are passed over, and an unknown code leaves the current language as it was.
void Use(const char* code) {
    for (const Strings::Language& language : Strings::languages)
        if (language->locale && language->locale->combined == code) Strings::SetLanguage(language);
}

// All steps share one test because their order matters: the records take their texts at first use,
// so English has to be active before the first GetPopupData and German may come only after it.
TEST(InAppSampleData, EachKindHoldsItsTextsAndTheOffersOfItsCurrency) {
    LocaleData::ResetForTests();
    Strings::ResetForTests();
    Strings::Init(LocaleData::instance());
    Use("en");
    // Falls back to the key when the text is missing; the check after the loop makes sure that
    // this did not happen, since two equal keys would prove nothing. The string outlives `cases`,
    // which keeps its c_str().
    const std::string failedTitle(Strings::Get("PURCHASE_FAILED_TITLE").value_or("PURCHASE_FAILED_TITLE"));
    struct Case {
        Type type;
        const char* name;
        const char* title;
        bool purchase, coins, error;
        int32_t missing;
        const char* offer; // none: no offers
    };
    // The amount depends on the currency alone: 75322 for coins and 23 for keys, with or without
    // internet, and 0 for errors. A purchase is possible just in the two rows that name an offer.
    const Case cases[] = {
        {Type::CoinsWithInternet, "NotEnoughCurrencyPopup", "Not enough coins?", true, true, false, 75322,
         "com.tessal.orvanes.coinstier1"},
        {Type::CoinsWithNoInternet, "NotEnoughCurrencyPopup", "Not enough coins?", false, true, false, 75322, nullptr},
        {Type::KeysWithInternet, "NotEnoughCurrencyPopup", "Not enough keys?", true, false, false, 23,
         "com.tessal.orvanes.keystier1"},
        {Type::KeysWithNoInternet, "NotEnoughCurrencyPopup", "Not enough keys?", false, false, false, 23, nullptr},
        {Type::PurchaseFailed, "PurchaseErrorPopup", failedTitle.c_str(), false, false, true, 0, nullptr},
        {Type::PurchaseItemUnavailable, "PurchaseErrorPopup", failedTitle.c_str(), false, false, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const InApp::InAppManagerPopupData& data = InAppManagerDebugPopupDataEntries::GetPopupData(c.type);
        EXPECT_EQ(data.popupName, c.name);
        EXPECT_EQ(data.popupTitle, c.title);
        EXPECT_EQ(data.canMakePurchase, c.purchase);
        EXPECT_EQ(data.isCoinsPack, c.coins);
        EXPECT_EQ(data.isErrorMessage, c.error);
        EXPECT_EQ(data.currencyMissing, c.missing);
        // Kinds without an offer stop here, before the lookup and the indexing that need one.
        if (!c.offer) {
            EXPECT_TRUE(data.bestOffers.empty());
            continue;
        }
        ASSERT_EQ(data.bestOffers.size(), 1u);
        EXPECT_EQ(data.bestOffers[0], InAppData::Find(c.offer)) << "the catalogue's own entry";
    }
    EXPECT_NE(failedTitle, "PURCHASE_FAILED_TITLE") << "the English text, not its key";
    Use("de");
    EXPECT_EQ(InAppManagerDebugPopupDataEntries::GetPopupData(Type::PurchaseFailed).popupTitle, failedTitle)
        << "the language of the first use stays";
    // Leaves neither the German choice nor the loaded texts behind for other tests in the process,
    // and resets in the reverse order of the set-up.
    Strings::ResetForTests();
    LocaleData::ResetForTests();
}

} // namespace
