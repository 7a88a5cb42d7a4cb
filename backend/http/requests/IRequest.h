#pragma once
#include "backend/http/protocol/Headers.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IResponse.h"
#include "backend/http/requests/RequestState.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One HTTP exchange as callers configure, send and inspect it. Requests come from
// HTTPFactory (or a factory built on it), are shared between the caller and the
// routine that sends them, and are sent through WebClient. Writing Canceled into
// `state` cancels a request in flight.
namespace Tessal::Common::HTTP {

class IRequest {
public:
    virtual ~IRequest() = default;

    virtual const std::string& method() const = 0;
    virtual const std::optional<std::vector<uint8_t>>& bytes() const = 0;
    virtual void SetBytes(std::optional<std::vector<uint8_t>> value) = 0;
    virtual const Uri& uri() const = 0;
    virtual void SetUri(Uri value) = 0;
    virtual std::shared_ptr<IResponse> response() const = 0;
    virtual void SetResponse(std::shared_ptr<IResponse> value) = 0;
    virtual uint32_t maxRedirectCount() const = 0;
    virtual void SetMaxRedirectCount(uint32_t value) = 0;
    virtual bool acceptGzip() const = 0;
    virtual void SetAcceptGzip(bool value) = 0;
    virtual std::exception_ptr exception() const = 0;
    virtual void SetException(std::exception_ptr value) = 0;
    virtual RequestState state() const = 0;
    virtual void SetState(RequestState value) = 0;
    virtual bool ignoreContentMD5() const = 0;
    virtual void SetIgnoreContentMD5(bool value) = 0;
    virtual bool ignoreCertificateErrors() const = 0;
    virtual void SetIgnoreCertificateErrors(bool value) = 0;
    // Seconds; 0 or less: no time-out of its own.
    virtual float timeout() const = 0;
    virtual void SetTimeout(float value) = 0;
    // The largest response body taken, before and after gzip inflation; a larger one
    // fails the request with an error that says so.
    virtual size_t maxResponseBytes() const = 0;
    virtual void SetMaxResponseBytes(size_t value) = 0;
    // Seconds an idle connection may stay open.
    virtual float keepAlive() const = 0;
    virtual void SetKeepAlive(float value) = 0;
    virtual float minBackOffTime() const = 0;
    virtual void SetMinBackOffTime(float value) = 0;
    // 0 or less: failures start no back-off.
    virtual float maxBackOffTime() const = 0;
    virtual void SetMaxBackOffTime(float value) = 0;
    virtual Headers& headers() = 0;
    virtual const Headers& headers() const = 0;
    virtual bool isFinished() const = 0;
    virtual bool isSuccessful() const = 0;
    // "404: Not Found", "TimedOut", "Error, HTTPException: Unknown error".
    virtual std::string statusMessage() const = 0;

    // Adds the transport's default headers; safe to call more than once.
    virtual void PrepareFetchResponse() = 0;
    // Sends and blocks the calling thread until the request is final.
    virtual void FetchResponse() = 0;
    // Starts sending and returns at once; the request becomes final later.
    virtual void FetchResponseAsync() = 0;
};

} // namespace Tessal::Common::HTTP
