/*
 * Checks that a typed code ends up as one query value in the request path, whatever it contains.
 */
#include "progression/hooks/CodeRedemption.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeRedemptionTest, TheTypedCodeIsTrimmedAndEncodedAsOneQueryValue) {
    struct Case {
        const char* code;
        const char* path;
    };
    // Trimming comes before encoding: outer blanks vanish, an inner one becomes %20. Encoding "&"
    // and "=" keeps a code from adding parameters of its own, and each UTF-8 byte is escaped
    // separately.
    const Case cases[] = {
        {"summer24", "api/v1/code/payload?code=summer24"},
        {"  padded\t", "api/v1/code/payload?code=padded"},
        {"a-b.c_d~e", "api/v1/code/payload?code=a-b.c_d~e"},
        {"x&admin=1", "api/v1/code/payload?code=x%26admin%3D1"},
        {"x#frag", "api/v1/code/payload?code=x%23frag"},
        {"../../v2/users?id=1", "api/v1/code/payload?code=..%2F..%2Fv2%2Fusers%3Fid%3D1"},
        {"two words", "api/v1/code/payload?code=two%20words"},
        {"100%", "api/v1/code/payload?code=100%25"},
        {"\xc3\xbc", "api/v1/code/payload?code=%C3%BC"},
        {"a+b", "api/v1/code/payload?code=a%2Bb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeRedemption::PayloadRequestPath(c.code), c.path) << c.code;
}

} // namespace
