#pragma once
#include <memory>
#include <string>
#include <vector>

// A daily-word service on loopback HTTPS that signs its replies the way the real
// one does. Apart from the game's headers: OpenSSL's name one of their namespaces.
struct WordReply {
    std::string word = "RUNNER";
    int fields = 10;    // 9 drops the last, 11 appends one
    bool upper = false; // check value in upper-case hexadecimal
    bool otherKey = false;
    std::string expireSeconds = "3600";
};

class WordHuntServer {
public:
    static constexpr const char* kSalt = "0123456789abcdefghijABCDEFGHIJ0123456789xy";

    WordHuntServer();
    ~WordHuntServer();
    // The address to configure, and the authority to trust.
    std::string BaseUrl() const;
    std::string RootPem() const;
    void Serve(WordReply reply);
    int Requests() const;
    std::vector<std::string> Keys() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
