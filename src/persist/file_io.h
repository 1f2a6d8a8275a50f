// The small file functions of the three files the game keeps in its working
// folder: where they are, how long they are, the little-endian byte writers
// and readers, and the one way a file is written (whole or not at all).
// Called by the saved game, the hall of fame and the settings.
#pragma once
#include <cstdint>
#include <cstdio>

// The path to open for one of the game's files: the name itself, relative to the working folder.
const char *persist_path(const char *name);
// Bytes the file holds, counted one by one; 0 when it cannot be opened.
long file_size(const char *name);

// Writers: the low 8, 16 or all 32 bits, least significant byte first; 1 when written.
int put_u8(uint32_t value, FILE *f);
int put_u16(uint32_t value, FILE *f);
int put_u32(uint32_t value, FILE *f);
// Readers: the next 1, 2 or 4 bytes, the first as bits 0..7. Only used on files of checked length.
uint8_t get_u8(FILE *f);
uint16_t get_u16(FILE *f);
uint32_t get_u32(FILE *f);

// Writes a file's whole content; 1 when every byte was written.
typedef int (*FileBodyWriter)(FILE *f, const void *data);
// Writes path through write_body into a temporary file beside it, syncs it and
// renames it over path: 1 when done; 0 when anything failed, the temporary
// file removed and the old file left as it was.
int file_replace(const char *path, FileBodyWriter write_body, const void *data);
