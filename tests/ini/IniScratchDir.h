/*
 * Each test gets a folder made by mkdtemp under the system temp directory.
 */
#pragma once
// A fresh empty folder per test, removed afterwards, with helpers to put and get whole files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class IniScratchDir : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrana-ini-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern holds the new folder's path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string PathOf(const std::string& name) const { return (Dir / name).string(); }

  static void Put(const std::string& path, const std::string& bytes)
  {
    // Put and Get use binary mode, so line ends and other bytes pass unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path Dir;
};
