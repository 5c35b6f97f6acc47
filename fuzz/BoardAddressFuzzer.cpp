// The leaderboard address check (ServicesSettings::LeaderboardAddressFault), which guards both
// content/account.json's leaderboard.baseAddress and --leaderboard-url. The private code
// travels in every request address, so for any address the check accepts, the request
// address the leaderboard makes from it, read the way the HTTP client's libcurl reads it, is
// https, or plain http to this machine, and names no user; or libcurl refuses it, and no
// request leaves.

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/Expect.h"
#include "game/scenes/ServicesSettings.h"

namespace {

// A part of `url` as libcurl reads it; empty when it has none.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return {};
    }
    std::string copy(text);
    curl_free(text);
    std::transform(copy.begin(), copy.end(), copy.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return copy;
}

bool IsThisMachine(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    if (address.empty() || !Tarnwick::ServicesSettings::LeaderboardAddressFault(address).empty()) {
        return 0;
    }
    fuzz::Expect(address.back() == '/', "an accepted address ends in \"/\"");
    // The fetch's address, as LeaderboardManager makes it, with a code of the right form.
    const std::string request = address + "0123456789abcdef01234567/pipe";
    CURLU* url = curl_url();
    if (curl_url_set(url, CURLUPART_URL, request.c_str(), 0) == CURLUE_OK) {
        const std::string scheme = Part(url, CURLUPART_SCHEME);
        fuzz::Expect(
            scheme == "https" || (scheme == "http" && IsThisMachine(Part(url, CURLUPART_HOST))),
            "an accepted address is https, or plain http to this machine");
        fuzz::Expect(Part(url, CURLUPART_USER).empty() && Part(url, CURLUPART_PASSWORD).empty(),
                     "an accepted address names no user");
    }
    curl_url_cleanup(url);
    return 0;
}
