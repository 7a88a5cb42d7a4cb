/*
 * Runs one table of status codes through both the phrase lookup and the category lookup, so that a
 * code's text and its class are checked side by side, with the number attached to a failure.
 */
#include "backend/http/protocol/HTTPStatus.h"
#include "backend/http/protocol/ResponseCategory.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::HTTP;

namespace {

TEST(HTTPStatus, ReasonPhrasesAndCategories) {
    struct Case {
        int32_t status;
        const char* phrase;
        ResponseCategory category;
    };
    // The category follows the hundreds even where no phrase is known: 306 is still Redirection
    // with the text "Unknown 306". 99 and 600 lie just outside 100 to 599, and -404 must not be
    // taken for 404.
    const Case cases[] = {
        {99, "Unknown 99", ResponseCategory::Unknown},
        {100, "Continue", ResponseCategory::Informational},
        {199, "Unknown 199", ResponseCategory::Informational},
        {200, "OK", ResponseCategory::Successful},
        {203, "Non-Authoritative Information", ResponseCategory::Successful},
        {304, "Not Modified", ResponseCategory::Redirection},
        {306, "Unknown 306", ResponseCategory::Redirection},
        {408, "Request Time-out", ResponseCategory::ClientError},
        {416, "Requested range not satisfiable", ResponseCategory::ClientError},
        {418, "Unknown 418", ResponseCategory::ClientError},
        {504, "Gateway Time-out", ResponseCategory::ServerError},
        {505, "HTTP Version not supported", ResponseCategory::ServerError},
        {599, "Unknown 599", ResponseCategory::ServerError},
        {600, "Unknown 600", ResponseCategory::Unknown},
        {-404, "Unknown -404", ResponseCategory::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HTTPStatus::ToString(c.status), c.phrase) << c.status;
        EXPECT_EQ(CategoryOfStatus(c.status), c.category) << c.status;
    }
}

} // namespace
