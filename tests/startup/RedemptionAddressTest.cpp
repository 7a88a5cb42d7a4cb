#include "backend/services/CodeRedemptionServer.h"
#include "backend/services/ServiceUri.h"
#include "progression/hooks/CodeRedemption.h"

#include <gtest/gtest.h>

namespace {

using Tessal::Common::Backend::ServiceUri;
using Tessal::Common::Backend::CodeRedemption::CodeRedemptionRequests;
using Tessal::Common::HTTP::Uri;

// The promo codes hand their path to the installed client; the backend's own client
// builds it from the code. Both must put the same address on the wire.
TEST(RedemptionAddressTest, ThePromoCodesAndTheBackendBuildTheSameAddress) {
    struct Case {
        const char* code;
        const char* address;
    };
    const Case cases[] = {
        {"summer24", "https://codes.example/redeem/api/v1/code/payload?code=summer24"},
        {"  padded\t\n", "https://codes.example/redeem/api/v1/code/payload?code=padded"},
        {"two words", "https://codes.example/redeem/api/v1/code/payload?code=two%20words"},
        {"x&admin=1", "https://codes.example/redeem/api/v1/code/payload?code=x%26admin%3D1"},
        {"a+b", "https://codes.example/redeem/api/v1/code/payload?code=a%2Bb"},
        {"../v2/users", "https://codes.example/redeem/api/v1/code/payload?code=..%2Fv2%2Fusers"},
        {"100%", "https://codes.example/redeem/api/v1/code/payload?code=100%25"},
        {"%41", "https://codes.example/redeem/api/v1/code/payload?code=%2541"},
        {"x#frag?y", "https://codes.example/redeem/api/v1/code/payload?code=x%23frag%3Fy"},
        {"\xc3\xbc\xe2\x82\xac", "https://codes.example/redeem/api/v1/code/payload?code=%C3%BC%E2%82%AC"},
        {"a-b.c_d~e", "https://codes.example/redeem/api/v1/code/payload?code=a-b.c_d~e"},
        {"\x7f\x01", "https://codes.example/redeem/api/v1/code/payload?code=%7F%01"},
    };
    const Uri base("https://codes.example/redeem/");
    for (const Case& c : cases) {
        const std::string promo = ServiceUri::Join(base, CodeRedemption::PayloadRequestPath(c.code)).AbsoluteUri();
        const std::string backend =
            ServiceUri::Join(base, CodeRedemptionRequests::PayloadPath(CodeRedemptionRequests::Trim(c.code)))
                .AbsoluteUri();
        EXPECT_EQ(promo, c.address) << c.code;
        EXPECT_EQ(backend, c.address) << c.code;
    }
}

} // namespace
