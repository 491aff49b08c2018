#include "sound/sound_card.h"

int16_t sound_off = 0;
uint32_t irq_count = 0;
