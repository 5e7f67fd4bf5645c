// The core's text, UTF-8 in std::string and std::string_view, as Qt text:
// one conversion for every window.
#pragma once

#include <QString>

#include <string_view>

namespace galvora::ui {

inline QString text_of(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace galvora::ui
