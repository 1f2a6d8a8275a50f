// Every test runs in a fresh folder of its own, because the game's files are
// named relative to the working folder.
#pragma once
#include <gtest/gtest.h>

#include "work_folder.h"

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string folder;

private:
    WorkFolder work;
};

void write_bytes(const char *name, const Bytes &bytes);
void write_text(const char *name, const std::string &text);
// The file's bytes; empty when it cannot be opened.
Bytes read_bytes(const char *name);
bool file_exists(const char *name);
