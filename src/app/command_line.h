// The program's arguments as UTF-8, the form every file call of the game
// takes. On Windows main's argv is in the system's code page, which cannot
// hold every name (a folder of Chinese letters under a Western code page
// comes out as "??"), so there they are read from the UTF-16 command line.
#pragma once

#include <string>
#include <vector>

namespace app {

// argv as given on Linux; on Windows the command line's own words, argv[0]
// first, whatever argc and argv hold.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace app
