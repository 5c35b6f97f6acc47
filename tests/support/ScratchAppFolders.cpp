#include "tests/support/ScratchAppFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace testing_support {

namespace {

// The folders of every test of the binary that does not set its own: a fresh folder of the
// process, so no test writes into the player's real folders or sees another run's files.
class ProcessAppFolders : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-tests-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        folders_ = engine::DesktopAppFolders::Under(folder_);
        engine::AppFolders::SetCurrent(&folders_);
    }
    void TearDown() override {
        engine::AppFolders::SetCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
    engine::DesktopAppFolders folders_{{}, {}};
};

[[maybe_unused]] const ::testing::Environment* const kProcessAppFolders =
    ::testing::AddGlobalTestEnvironment(new ProcessAppFolders);

const engine::AppFolders* FoldersInForce() {
    try {
        return &engine::AppFolders::Current();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

}  // namespace

ScratchAppFolders::ScratchAppFolders(const std::filesystem::path& folder)
    : folders_(engine::DesktopAppFolders::Under(folder)), previous_(FoldersInForce()) {
    engine::AppFolders::SetCurrent(&folders_);
}

ScratchAppFolders::~ScratchAppFolders() {
    engine::AppFolders::SetCurrent(previous_);
}

}  // namespace testing_support
