// The two about pages shown from the main menu before the title screen.
#pragma once

void about_pages();
