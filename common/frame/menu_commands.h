#pragma once
// Menu commands every main window of the suite answers the same way.

namespace suite {

constexpr int kMenuHelp = 57670;   // "Помощь": the program's ReadMe.txt
constexpr int kMenuAbout = 57664;  // "О программе...": title, version and date

}  // namespace suite
