// Every committed input of a fuzz target, seeds and the inputs of crashes
// found, run once more through the target in the normal test suite (and so
// under the sanitizers in their build).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::vector<std::string> inputs()
{
    std::vector<std::string> paths;
    for (const char *folder : {FUZZ_CORPUS, FUZZ_REGRESSIONS}) {
        std::error_code missing;
        for (const auto &entry : std::filesystem::directory_iterator(folder, missing))
            paths.push_back(entry.path().string());
    }
    return paths;
}

TEST(FuzzReplay, EveryCommittedInputRunsClean)
{
    std::vector<std::string> paths = inputs();
    ASSERT_FALSE(paths.empty());
    LLVMFuzzerInitialize(nullptr, nullptr);
    for (const std::string &path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(path);
        printf("%s (%zu bytes)\n", path.c_str(), data.size());
        fflush(stdout); // a sanitizer stop shows which input it was
        EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0);
    }
}

} // namespace
