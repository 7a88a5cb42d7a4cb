/*
 * Gathers the text keys of the age gate, the consent dialog and the consent withdrawal as
 * compile-time constants, together with one array for code that needs to walk through them all.
 */
#pragma once
#include <array>

// The keys of the legal texts (age gate and consent) that the legal-text resource
// provides; each is its own name.
struct LegalKeys {
    // Each value is spelled exactly like its constant, so renaming one means changing both, along
    // with the entry in the array below.
    static constexpr const char* AgeRestrictionTitle = "AgeRestrictionTitle";
    static constexpr const char* AgeRestrictionOk = "AgeRestrictionOk";
    static constexpr const char* ConsentAffirmation = "ConsentAffirmation";
    static constexpr const char* ConsentDetails = "ConsentDetails";
    static constexpr const char* ConsentAcceptChecked = "ConsentAcceptChecked";
    static constexpr const char* ConsentAcceptUnchecked = "ConsentAcceptUnchecked";
    // Ends in a capital "OK", unlike AgeRestrictionOk; the difference matters wherever keys are
    // compared as text.
    static constexpr const char* ConsentOK = "ConsentOK";
    static constexpr const char* WithdrawConsentTitle = "WithdrawConsentTitle";
    static constexpr const char* WithdrawConsentBody = "WithdrawConsentBody";
    static constexpr const char* WithdrawConsentRequirement = "WithdrawConsentRequirement";
    static constexpr const char* WithdrawConsentVerification = "WithdrawConsentVerification";
    static constexpr const char* WithdrawConsentYes = "WithdrawConsentYes";
    static constexpr const char* WithdrawConsentNo = "WithdrawConsentNo";

    // Stands after the keys because its initialiser can use only members already declared. A new
    // key needs its own constant, an entry here and a larger size: too many entries for the size
    // do not compile, while too few leave null pointers at the end.
    static constexpr std::array<const char*, 13> entries = {AgeRestrictionTitle,
                                                            AgeRestrictionOk,
                                                            ConsentAffirmation,
                                                            ConsentDetails,
                                                            ConsentAcceptChecked,
                                                            ConsentAcceptUnchecked,
                                                            ConsentOK,
                                                            WithdrawConsentTitle,
                                                            WithdrawConsentBody,
                                                            WithdrawConsentRequirement,
                                                            WithdrawConsentVerification,
                                                            WithdrawConsentYes,
                                                            WithdrawConsentNo};
};
