// The main menu: games, options and the about pages.
#pragma once

void main_menu();
