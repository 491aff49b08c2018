/*
 * Defines the sample table and each sample's file name, both indexed by SampleId, so entry i's
 * name is the file whose start and length load_all_samples records in entry i.
 */
#include "store/samples.h"

SampleEntry sample_table[kSampleCount] = {};

const char* const sample_file_names[kSampleCount] = {
    "pz-sw-a.pcm",  "pz-sw-b.pcm", "pz-sw-c.pcm", "pz-sw-d.pcm",  "pz-sw-m.pcm", "pz-jump.pcm",
    "level1.pcm",   "level2.pcm",  "level3.pcm",  "level4.pcm",   "snakeb.pcm",  "ball-d1.pcm",
    "ball-d2.pcm",  "endlev.pcm",  "hello.pcm",   "pz-sw1.pcm",   "pz-sw2.pcm",  "pz-sw3.pcm",
    "pzfall.pcm",   "snfall.pcm",  "sn-jump.pcm", "snake-ht.pcm", "spinner.pcm", "pzdrops.pcm",
    "pzbalhit.pcm", "sw-hit.pcm",  "spin-b1.pcm", "spin-b2.pcm",  "spin-b3.pcm", "spin-b4.pcm",
    "spin-b5.pcm",  "spin-b6.pcm", "spin-b7.pcm", "spin-b8.pcm",  "sns.pcm",     "exlife.pcm",
    "greenb.pcm",
};
