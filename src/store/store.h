// The sample store: one region of 1,228,800 bytes that holds every sample
// back to back, and the loading of the sample files into it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kStoreSize = 1228800;  // 1,200 KB
inline constexpr uint16_t kLoadChunk = 1024;

// 1 once the store is taken at start-up; the release at exit looks at it.
extern int16_t store_ready;

// Takes the store (the region is part of the program, so this cannot fail).
void store_setup();
// Gives the store back; reads and writes fail from then on.
void store_free();
void release_store_at_exit();

// Copies `count` bytes into or out of the store. False when the store is not
// taken or the range does not lie inside it; a failed read leaves silence
// (128) in the destination so a bad request is never played as garbage.
bool store_write(const uint8_t* source, uint32_t offset, uint16_t count);
bool store_read(uint32_t offset, uint8_t* destination, uint16_t count);

// Copies the file into the store at `offset` in chunks of 1,024 bytes; a
// file of odd size loses its last byte. On success `stored` is the number of
// bytes stored. On failure (a file missing, unreadable or not a regular
// file) prints the file message, frees the store and returns false: the
// program must then end with a failure status.
bool load_sample_file(const char* name, uint32_t offset, uint32_t& stored);

// Loads the 37 sample files in their order into the sample table, printing
// "." after each but the spin files. False after a fatal file error.
bool load_all_samples();
