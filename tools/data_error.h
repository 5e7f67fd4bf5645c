// The error of the data tool: a source table or a file it cannot use. The
// text names the file (and line) and says what is wrong.
#pragma once

#include <stdexcept>

namespace galvora::data {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace galvora::data
