/*
 * Posts checksummed forms to the social backend and unpacks its answers. WWWRequest has BuildForm
 * join a fresh identifier, the values and their checksum, sends the form over https and hands the
 * handler the text between the result tags. The receiver can then pass that text to
 * ReadCheckedField, which splits it into properties and returns a field only if its checksum
 * matches. Both directions use the same salt from config(), which gives the test override if one
 * is set and the build's values otherwise.
 */
#include "social/backend/SocialBackendClient.h"

#include "backend/auth/Auth.h"
#include "backend/auth/TessalAuth.h"
#include "backend/http/WebClient.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IResponse.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/Guid.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Social {

namespace {

using Tessal::Common::HTTP::IRequest;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::HTTP::WebClient;

std::optional<SocialBackendClient::Config>& Override() {
    static std::optional<SocialBackendClient::Config> config;
    return config;
}

// Ordinal search ignoring ASCII case.
size_t FindIgnoringCase(std::string_view text, std::string_view word, size_t from) {
    if (word.size() > text.size()) return std::string_view::npos;
    for (size_t i = from; i + word.size() <= text.size(); ++i) {
        bool same = true;
        // The casts matter because tolower is undefined for negative values, which a plain char
        // above 127 can have.
        for (size_t k = 0; k < word.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(text[i + k])) ==
                   std::tolower(static_cast<unsigned char>(word[k]));
        if (same) return i;
    }
    return std::string_view::npos;
}

} // namespace

SocialBackendClient::Config SocialBackendClient::Configured() {
    Config config;
    const BuildConfiguration& built = BuildConfiguration::Get();
    config.baseUrl = built.socialBackendUrl;
    config.salt = built.socialChecksumSalt;
    // A function instead of a stored string, so the token is read at each request and a login made
    // after the configuration was cached is still picked up. Empty text means the request goes out
    // without an Authorization header.
    config.accessToken = [] {
        using Tessal::Common::Backend::Authentication::Auth;
        if (!Auth::isInitialized()) return std::string();
        const auto& auth = Auth::tessalAuth();
        return auth ? auth->accessToken() : std::string();
    };
    return config;
}

// The override replaces the whole configuration and stays until a call with no value removes it.
void SocialBackendClient::OverrideForTests(std::optional<Config> config) {
    Override() = std::move(config);
}

const SocialBackendClient::Config& SocialBackendClient::config() {
    if (Override()) return *Override();
    // Made again only when the build's values were replaced (a headless deployment).
    static Config configured = Configured();
    const BuildConfiguration& built = BuildConfiguration::Get();
    if (configured.baseUrl != built.socialBackendUrl || configured.salt != built.socialChecksumSalt)
        configured = Configured();
    return configured;
}

// The salt goes after the data. The hex digits must come out in lower case, because
// ChecksumMatches lowers only the received side before comparing.
std::string SocialBackendClient::GetChecksum(std::string_view data) {
    std::string salted(data);
    salted += config().salt;
    return Tessal::Common::Utility::StringUtility::ToHexString(Tessal::Common::Utility::Checksum::ComputeSHA1(salted),
                                                               true);
}

// The texts are joined in their order with nothing between them, as BuildForm and CheckFields do
// with theirs.
std::string SocialBackendClient::GetChecksum(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += text;
    return GetChecksum(joined);
}

bool SocialBackendClient::ChecksumMatches(std::string_view data, std::string_view checksum) {
    const std::string expected = GetChecksum(data);
    if (expected.size() != checksum.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(checksum[i])) != expected[i]) return false;
    return true;
}

// The first field decides between the two failures: without it the answer is Missing, while a
// later field or the checksum being absent makes it Corrupt. The values are joined in the order of
// the fields argument, which must therefore be the order the backend used for its checksum.
SocialBackendClient::FieldCheck SocialBackendClient::CheckFields(const OrderedMap<std::string, std::string>& properties,
                                                                 std::initializer_list<std::string_view> fields) {
    if (fields.size() == 0 || !properties.contains(std::string(*fields.begin()))) return FieldCheck::Missing;
    std::string checked;
    for (std::string_view field : fields) {
        auto found = properties.find(std::string(field));
        if (found == properties.end()) return FieldCheck::Corrupt;
        checked += found->second;
    }
    auto checksum = properties.find("checksum");
    if (checksum == properties.end() || !ChecksumMatches(checked, checksum->second)) return FieldCheck::Corrupt;
    return FieldCheck::Valid;
}

// Only corrupt data is logged; a failed request or an absent field gives no value quietly. The
// last lookup needs no test, since a Valid check has already found the field.
std::optional<std::string> SocialBackendClient::ReadCheckedField(WWWRequestResult result,
                                                                 const std::optional<std::string>& output,
                                                                 std::string_view field, const std::string& corrupt) {
    if (result != WWWRequestResult::Success || !output) return std::nullopt;
    const auto props = Tessal::Common::Utility::StringUtility::ParseProperties(*output);
    const FieldCheck check = CheckFields(props, {field});
    if (check == FieldCheck::Corrupt) {
        engine::Debug::LogError(corrupt);
        return std::nullopt;
    }
    if (check == FieldCheck::Missing) return std::nullopt;
    return props.find(std::string(field))->second;
}

// The parts 3, 8 and 15 become "3;8;15"; an empty list becomes empty text.
std::string SocialBackendClient::JoinList(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ";" : "") + parts[i];
    return text;
}

std::optional<int32_t> SocialBackendClient::ParseInt32(std::string_view text) {
    return ParseWholeNumber<int32_t>(text);
}

// Column 0 is the userid, and score, meters, games and an optional rank start at column first,
// which cannot be 0 for that reason. With first = 1, four columns are enough and the rank is then
// 0. A fifth column that is present but not a number rejects the whole record.
std::optional<SocialBackendClient::ScoreRecord>
SocialBackendClient::ParseScoreRecord(const std::vector<std::string>& record, size_t first) {
    if (first == 0 || record.size() < first + 3) return std::nullopt;
    const auto userid = ParseInt32(record[0]), score = ParseInt32(record[first]),
               meters = ParseInt32(record[first + 1]), games = ParseInt32(record[first + 2]);
    const std::optional<int32_t> rank =
        record.size() > first + 3 ? ParseInt32(record[first + 3]) : std::optional<int32_t>(0);
    if (!userid || !score || !meters || !games || !rank) return std::nullopt;
    return ScoreRecord{*userid, *score, *meters, *games, *rank};
}

std::string SocialBackendClient::GetRandomIdentifier() {
    std::string text = storage::Guid::NewGuid().ToString();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// For "<result>ok</result>" the content starts at 8 and the closing tag is found at 10, which
// gives "ok". An empty pair of tags gives empty text, still a success; a missing tag gives no
// value, which WWWRequest reports as an error.
std::optional<std::string> SocialBackendClient::ExtractResult(std::string_view body) {
    constexpr std::string_view kOpen = "<result>";
    constexpr std::string_view kClose = "</result>";
    const size_t open = FindIgnoringCase(body, kOpen, 0);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t start = open + kOpen.size();
    const size_t close = FindIgnoringCase(body, kClose, start);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(body.substr(start, close - start));
}

// The checksum is taken over the raw texts in item order, before escaping: identifier ab with x =
// 1 and y = 2 is summed over "ab12" and sent with "&x=1&y=2". An item without a key is left out of
// both, so the two stay in step.
std::string SocialBackendClient::BuildForm(const std::string& identifier, const PostItems& postItems) {
    std::string values = identifier;
    std::string fields;
    for (size_t i = 0; i < postItems.size(); ++i) {
        const auto& [key, value] = postItems[i];
        if (!key) {
            engine::Debug::LogError("SocialManager.WWWRequest: post item " + std::to_string(i) +
                                    " has no key and is excluded");
            continue;
        }
        if (!value)
            engine::Debug::LogError("SocialManager.WWWRequest: post item '" + *key +
                                    "' has no value; empty text is used");
        const std::string text = value.value_or("");
        values += text;
        fields += "&" + Uri::EscapeDataString(*key) + "=" + Uri::EscapeDataString(text);
    }
    return "identifier=" + Uri::EscapeDataString(identifier) + "&checksum=" + GetChecksum(values) + fields;
}

// When the configuration rules a request out, the handler hears the error before this function
// returns, and the returned handle is empty. Callers must be ready for that early call.
engine::RoutineHandle SocialBackendClient::WWWRequest(std::string_view relativeUrl, const PostItems& postItems,
                                                      Complete onComplete) {
    const Config& c = config();
    // Refers to the parameter itself, so it may only run before onComplete is moved into the
    // response handler below.
    auto fail = [&onComplete] {
        if (onComplete) onComplete(WWWRequestResult::Error, std::nullopt);
    };
    // A build without a social backend stays offline.
    if (c.baseUrl.empty()) {
        fail();
        return {};
    }
    // The checksum's salt and the account token must never travel in the clear.
    if (c.baseUrl.rfind("https://", 0) != 0) {
        engine::Debug::LogError("SocialManager.WWWRequest: the social backend is not configured for https");
        fail();
        return {};
    }
    const std::string form = BuildForm(GetRandomIdentifier(), postItems);
    std::shared_ptr<IRequest> request = WebClient::CreatePost(c.baseUrl + std::string(relativeUrl));
    request->headers().Add("Content-Type", "application/x-www-form-urlencoded");
    if (c.accessToken)
        if (const std::string token = c.accessToken(); !token.empty())
            request->headers().Add("Authorization", "Bearer " + token);
    request->SetBytes(std::vector<uint8_t>(form.begin(), form.end()));
    Tessal::Common::HTTP::SendOptions options;
    options.disableCache = true;
    return WebClient::SendRequestAsync(
        request,
        [onComplete = std::move(onComplete)](const std::shared_ptr<IRequest>& done, bool) {
            if (!onComplete) return;
            std::optional<std::string> result;
            // An unsuccessful request, an absent response or body, and a body without result tags
            // all leave result empty and reach the handler as the same error.
            if (done->isSuccessful() && done->response() && done->response()->bytes()) {
                const auto& bytes = *done->response()->bytes();
                result = ExtractResult(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            }
            if (result)
                onComplete(WWWRequestResult::Success, result);
            else
                onComplete(WWWRequestResult::Error, std::nullopt);
        },
        options);
}

} // namespace Social
