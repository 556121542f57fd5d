#pragma once
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A real, empty preference store in a fresh folder for one test; Restart closes it and opens it again,
// as a relaunch does.
class TempPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("iv-prefs-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    void Restart() {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir_);
    }
    std::filesystem::path dir_;
};
