#pragma once

#include <stdexcept>
#include <string>

namespace Tarnwick {

// A content file (content/*.json) or an asset it names is missing or malformed. The message
// names the file and the field; the program reports it and refuses to start.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tarnwick
