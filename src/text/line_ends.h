#pragma once

#include <string>
#include <string_view>

namespace winkvor::text {

// "Zeile\n" -> "Zeile\r\n": the line ends of a Windows text control, console or message box.
std::string withCrLf(std::string_view text);

} // namespace winkvor::text
