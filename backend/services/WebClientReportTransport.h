#pragma once
#include "platform/hooks/ReportTransport.h"

// The benchmark report's requests over the web client, never from its cache. A
// reply without a response (no connection, a time-out, a refused certificate) is a
// network error; any response, whatever its status, carries its status and body.
namespace Tessal::Common::Backend {

class WebClientReportTransport : public IReportTransport {
public:
    void Get(const std::string& url, Completion done) override;
    void Post(const std::string& url, const std::string& contentType, const std::string& body,
              Completion done) override;
};

} // namespace Tessal::Common::Backend
