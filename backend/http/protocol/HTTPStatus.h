#pragma once
#include <cstdint>
#include <string>

namespace Tessal::Common::HTTP {

// Status codes and their reason phrases.
struct HTTPStatus {
    static constexpr int32_t CONTINUE = 100;
    static constexpr int32_t SWITCHING_PROTOCOLS = 101;
    static constexpr int32_t OK = 200;
    static constexpr int32_t CREATED = 201;
    static constexpr int32_t ACCEPTED = 202;
    static constexpr int32_t NON_AUTHORITATIVE_INFORMATION = 203;
    static constexpr int32_t NO_CONTENT = 204;
    static constexpr int32_t RESET_CONTENT = 205;
    static constexpr int32_t PARTIAL_CONTENT = 206;
    static constexpr int32_t MULTIPLE_CHOICES = 300;
    static constexpr int32_t MOVED_PERMANENTLY = 301;
    static constexpr int32_t FOUND = 302;
    static constexpr int32_t SEE_OTHER = 303;
    static constexpr int32_t NOT_MODIFIED = 304;
    static constexpr int32_t USE_PROXY = 305;
    static constexpr int32_t TEMPORARY_REDIRECT = 307;
    static constexpr int32_t BAD_REQUEST = 400;
    static constexpr int32_t UNAUTHORIZED = 401;
    static constexpr int32_t PAYMENT_REQUIRED = 402;
    static constexpr int32_t FORBIDDEN = 403;
    static constexpr int32_t NOT_FOUND = 404;
    static constexpr int32_t METHOD_NOT_ALLOWED = 405;
    static constexpr int32_t NOT_ACCEPTABLE = 406;
    static constexpr int32_t PROXY_AUTHENTICATION_REQUIRED = 407;
    static constexpr int32_t REQUEST_TIMEOUT = 408;
    static constexpr int32_t CONFLICT = 409;
    static constexpr int32_t GONE = 410;
    static constexpr int32_t LENGTH_REQUIRED = 411;
    static constexpr int32_t PRECONDITION_FAILED = 412;
    static constexpr int32_t REQUEST_ENTITY_TOO_LARGE = 413;
    static constexpr int32_t REQUEST_URI_TOO_LONG = 414;
    static constexpr int32_t UNSUPPORTED_MEDIA_TYPE = 415;
    static constexpr int32_t REQUESTED_RANGE_NOT_SATISFIABLE = 416;
    static constexpr int32_t EXPECTATION_FAILED = 417;
    static constexpr int32_t INTERNAL_SERVER_ERROR = 500;
    static constexpr int32_t NOT_IMPLEMENTED = 501;
    static constexpr int32_t BAD_GATEWAY = 502;
    static constexpr int32_t SERVICE_UNAVAILABLE = 503;
    static constexpr int32_t GATEWAY_TIMEOUT = 504;
    static constexpr int32_t HTTP_VERSION_NOT_SUPPORTED = 505;

    // The reason phrase; "Unknown " and the code for any code not listed.
    static std::string ToString(int32_t status);
};

} // namespace Tessal::Common::HTTP
