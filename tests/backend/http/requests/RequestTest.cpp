/*
 * Tests what the request base does by itself, with no connection behind it. BareRequest sends both
 * kinds of fetch straight to the base's preparation step, so a fetch here only resets the request
 * and starts its timing. The tests then force states and move clocks by hand before they run the
 * cancel check.
 */
#include "backend/http/requests/Request.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/exceptions/HTTPException.h"
#include "backend/http/exceptions/HTTPRequestCanceledException.h"
#include "support/NetworkClockTestSupport.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::HTTP;

namespace {

// The request base on its own: its checks, driven by hand.
class BareRequest : public Internal::Request {
public:
    // The method is given in lower case on purpose: EachFetchStartsClean expects to read it back
    // as "GET".
    BareRequest() : Request("get", Uri("http://h/"), std::nullopt) {}
    // Counts how often the base's preparation calls this hook, which must be once for each fetch.
    void PrepareFetchResponse() override { ++prepared; }
    void FetchResponse() override { InternalPrepareFetchResponse(); }
    void FetchResponseAsync() override { InternalPrepareFetchResponse(); }
    using Request::AssertNotCanceled;
    int prepared = 0;
};

TEST(Request, TheCancelCheck) {
    ScopedManualClock clock;
    ScopedNetworkClock network;
    // A row sets the state, limit and elapsed seconds, then names the exact message, which of the
    // two exception types carries it, and the state left behind.
    struct Case {
        RequestState state;
        float timeout;
        double elapsed;
        const char* thrown; // nullptr: no throw
        bool cancelKind;
        RequestState after;
    };
    // A timeout of 0 means no limit, so 100 seconds pass unnoticed. The limit itself is still in
    // time: 5 of 5 seconds passes, 5.5 does not. The last row is 10 seconds into a limit of 5 and
    // still reports the unexpected state, so only a waiting request can time out.
    const Case cases[] = {
        {RequestState::Waiting, 0, 100, nullptr, false, RequestState::Waiting},
        {RequestState::Waiting, 5, 5, nullptr, false, RequestState::Waiting},
        {RequestState::Waiting, 5, 5.5, "Request was canceled because it failed to complete in time (step)", true,
         RequestState::TimedOut},
        {RequestState::Canceled, 0, 0, "Request was canceled (step)", true, RequestState::Canceled},
        {RequestState::Done, 0, 0, "Unexpected request state (step)", false, RequestState::Done},
        {RequestState::Error, 5, 10, "Unexpected request state (step)", false, RequestState::Error},
    };
    for (const auto& c : cases) {
        BareRequest request;
        request.SetTimeout(c.timeout);
        // Starts the timing and sets the state to Waiting, so the state under test has to be
        // forced after it.
        request.FetchResponse();
        network.Advance(c.elapsed);
        request.SetState(c.state);
        try {
            request.AssertNotCanceled("step");
            // Reached only without an exception, so a row that expects a message fails here.
            EXPECT_EQ(c.thrown, nullptr);
        } catch (const HTTPException& e) {
            // Cancellations get past this handler to the next one, so they are not a kind of
            // HTTPException; code that catches only this type does not see them.
            EXPECT_FALSE(c.cancelKind);
            EXPECT_STREQ(e.what(), c.thrown);
        } catch (const HTTPRequestCanceledException& e) {
            EXPECT_TRUE(c.cancelKind);
            EXPECT_STREQ(e.what(), c.thrown);
        }
        EXPECT_EQ(request.state(), c.after);
    }
}

TEST(Request, TheTimeOutRunsOnTheNetworkClockNotTheGameClock) {
    ScopedManualClock clock;
    ScopedNetworkClock network;
    BareRequest request;
    request.SetTimeout(5);
    request.FetchResponse();
    // A hundred seconds of game time leave the limit of 5 untouched; 5.5 on the network clock
    // exceed it.
    clock.clock.Advance(100);
    EXPECT_NO_THROW(request.AssertNotCanceled("step"));
    EXPECT_EQ(request.state(), RequestState::Waiting);
    network.Advance(5.5);
    EXPECT_THROW(request.AssertNotCanceled("step"), HTTPRequestCanceledException);
    EXPECT_EQ(request.state(), RequestState::TimedOut);
}

TEST(Request, EachFetchStartsClean) {
    BareRequest request;
    // Plants the leftovers of a failed fetch: response, exception and state must all be gone after
    // the next one.
    request.SetResponse(HTTPFactory::CreateResponse(Headers(), std::nullopt));
    request.SetException(std::make_exception_ptr(HTTPException("old")));
    request.SetState(RequestState::Error);
    request.FetchResponse();
    EXPECT_EQ(request.state(), RequestState::Waiting);
    EXPECT_FALSE(request.response());
    EXPECT_FALSE(request.exception());
    EXPECT_EQ(request.prepared, 1);
    EXPECT_EQ(request.method(), "GET");

    // Without a status of its own, a response made from headers and bytes counts as a 200.
    auto cached = HTTPFactory::CreateResponse(Headers(), std::vector<uint8_t>{1});
    EXPECT_EQ(cached->status(), 200);
    EXPECT_EQ(cached->message(), "OK");
    EXPECT_EQ(cached->category(), ResponseCategory::Successful);
}

} // namespace
