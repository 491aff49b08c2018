// The 37 sound samples in their load order, and where each lies in the store.
#pragma once

#include <cstdint>

enum SampleId : int16_t {
  kSamplePzSwA,   // pz-sw-a.pcm
  kSamplePzSwB,   // pz-sw-b.pcm
  kSamplePzSwC,   // pz-sw-c.pcm
  kSamplePzSwD,   // pz-sw-d.pcm
  kSamplePzSwM,   // pz-sw-m.pcm
  kSamplePzJump,  // pz-jump.pcm
  kSampleLevel1,  // level1.pcm .. level4.pcm
  kSampleLevel2,
  kSampleLevel3,
  kSampleLevel4,
  kSampleSnakeB,  // snakeb.pcm
  kSampleBallD1,  // ball-d1.pcm (loaded, never played)
  kSampleBallD2,  // ball-d2.pcm
  kSampleEndLev,  // endlev.pcm
  kSampleHello,   // hello.pcm
  kSamplePzSw1,   // pz-sw1.pcm .. pz-sw3.pcm
  kSamplePzSw2,
  kSamplePzSw3,
  kSamplePzFall,    // pzfall.pcm
  kSampleSnFall,    // snfall.pcm
  kSampleSnJump,    // sn-jump.pcm
  kSampleSnakeHt,   // snake-ht.pcm
  kSampleSpinner,   // spinner.pcm
  kSamplePzDrops,   // pzdrops.pcm
  kSamplePzBalHit,  // pzbalhit.pcm
  kSampleSwHit,     // sw-hit.pcm
  kSampleSpinB1,    // spin-b1.pcm .. spin-b8.pcm
  kSampleSpinB2,
  kSampleSpinB3,
  kSampleSpinB4,
  kSampleSpinB5,
  kSampleSpinB6,
  kSampleSpinB7,
  kSampleSpinB8,
  kSampleSns,     // sns.pcm, the creature's loop
  kSampleExLife,  // exlife.pcm
  kSampleGreenB,  // greenb.pcm
  kSampleCount
};

struct SampleEntry {
  uint32_t start;   // offset in the store
  uint32_t length;  // bytes stored (always even)
};

extern SampleEntry sample_table[kSampleCount];
extern const char* const sample_file_names[kSampleCount];
