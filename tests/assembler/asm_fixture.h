// In-process tests of the assembler's parts: the state at its start values
// as in pass 2, with the error file and the listing caught in memory and a
// main source named /work/MAIN.ASM.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assembler/source.h"
#include "assembler/state.h"

namespace asmtest {

class AsmFixture : public ::testing::Test {
protected:
  void SetUp() override {
    tamselo::ResetAssemblerState();
    errors_ = ::open_memstream(&errorBuf_, &errorLen_);
    listing_ = ::open_memstream(&listingBuf_, &listingLen_);
    tamselo::state.FirstPass = false;
    tamselo::state.ErrorStream = errors_;
    tamselo::state.ErrorFileOpen = true;
    tamselo::state.ListingStream = listing_;
    tamselo::state.SourceFileName = "/work/MAIN.ASM";
    tamselo::AddMainSource("/work/MAIN.ASM");
  }
  void TearDown() override {
    tamselo::state.ErrorStream = nullptr;
    tamselo::state.ErrorFileOpen = false;
    tamselo::state.ListingStream = nullptr;
    tamselo::ResetAssemblerState();
    std::fclose(errors_);
    std::fclose(listing_);
    std::free(errorBuf_);
    std::free(listingBuf_);
  }
  // What the error file and the listing received so far; reading empties them.
  std::string errors() { return take(errors_, errorBuf_, errorLen_, errorsRead_); }
  std::string listing() { return take(listing_, listingBuf_, listingLen_, listingRead_); }

private:
  static std::string take(std::FILE *f, char *&buf, std::size_t &len, std::size_t &read) {
    std::fflush(f);
    std::string text(buf + read, len - read);
    read = len;
    return text;
  }
  std::FILE *errors_ = nullptr, *listing_ = nullptr;
  char *errorBuf_ = nullptr, *listingBuf_ = nullptr;
  std::size_t errorLen_ = 0, listingLen_ = 0, errorsRead_ = 0, listingRead_ = 0;
};

} // namespace asmtest
